#pragma once

#include <cstdint>
#include <string>

#include "platform/input/Touch.h"
#include "platform/view/Sheet.h"

class TALA_PlayerData;
class TALA_UserLayoutDelegate;
namespace platform {
class PushButton;
class TextLabel;
class Widget;
}  // namespace platform

// One seated player at the Tá lả table: frame, avatar, name, money, owner
// mark, VIP badge, info and kick buttons, the turn ring, and an invisible
// button over the frame by which the owner drags the seat onto another.
class TALA_UserLayout : public platform::Sheet {
public:
    static TALA_UserLayout* create();

    void initLayout(TALA_PlayerData* player, bool leftHanded);  // leftHanded false only at view 1
    void setDelegate(TALA_UserLayoutDelegate* listener) { m_pDelegate = listener; }
    void clearUserLayout();                      // every child goes
    void showProgressTime(float seconds);        // replaces a running ring
    float avatarBand() const;                    // the height between the name and the balance; 0 before initLayout
    bool checkDrag(const platform::Point2& point) const;   // a drag-button box centred at point touches ours

    // --- shown texts and badges, by the rules the table uses
    static std::string shownName(const std::string& name);  // past 10 bytes: 8 bytes of whole characters and ".."
    static std::string vipBadge(int tier);                  // "" for none

    // --- state
    int32_t getPlayerId() const { return m_iPlayerId; }
    void setPlayerId(int32_t sfsId) { m_iPlayerId = sfsId; }
    int32_t getViewPos() const { return m_iViewPos; }
    platform::PushButton* getKickButton() const { return m_pKickButton; }
    platform::PushButton* getDragButton() const { return m_pDragButton; }
    platform::PushButton* getInfoButton() const { return m_pInfoButton; }
    platform::TextLabel* getNameLabel() const { return m_pName; }
    platform::TextLabel* getMoneyLabel() const { return m_pMoney; }
    const char* typeName() const override { return "TALA_UserLayout"; }

    static constexpr const char* kTimerName = "progressTime";

protected:
    TALA_UserLayout() = default;

private:
    void onDragPlayer(platform::Widget* sender, platform::TouchPhase phase);
    void showPlayerInfo();
    void onKickPlayer();

    int32_t m_iAvatarId = 0;
    int32_t m_iPlayerId = 0;
    int32_t m_iViewPos = 0;
    platform::PushButton* m_pKickButton = nullptr;   // children, kept by the tree
    platform::PushButton* m_pDragButton = nullptr;
    platform::PushButton* m_pInfoButton = nullptr;
    platform::TextLabel* m_pName = nullptr;
    platform::TextLabel* m_pMoney = nullptr;
    platform::Point2 m_ptHome;
    bool m_bDragging = false;
    TALA_UserLayoutDelegate* m_pDelegate = nullptr;  // the table; not owned
};
