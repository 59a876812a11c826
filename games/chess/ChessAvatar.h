#pragma once

#include <cstdint>
#include <string>

#include "games/chess/CT_AvatarItemDelegate.h"
#include "platform/view/ViewElement.h"

namespace platform {
class Picture;
class PushButton;
class TextWidget;
}  // namespace platform

class ImageLoader;

// One seated player beside a chess board: avatar, name, chips, stars and experience,
// win rate, the owner and ready marks, the kick button and a chat bubble.
template <class Traits>
class ChessAvatar : public platform::ViewElement {
public:
    static constexpr int kBubbleTag = 102;

    static ChessAvatar* create(int side);  // 1 the owner's (lower) panel, 0 the other player's

    void setSelectedItemLayer(CT_AvatarItemDelegate* delegate) { m_pDelegate = delegate; }
    void initDataAvatar(int32_t accountId, const std::string& name, double money, int32_t exp, float winRate,
                        int isOwner, int32_t userId);
    void updateDataAvatar(double money, int32_t exp);
    void onPublicMsg(const std::string& text);     // replaces the bubble still showing
    void setSideIcon(const std::string& picture);  // the general of the player's colour
    void setReady(bool ready);
    void setKickVisible(bool visible);

    double getMoney() const { return m_dMoney; }
    int32_t getLevel() const { return m_iExp; }
    int32_t getUserId() const { return m_iUserId; }
    static int getNumberStart(int32_t exp);
    static int32_t getNextExp(int32_t exp);

    platform::TextWidget* getTxtName() const { return m_pName; }
    platform::TextWidget* getTxtMoney() const { return m_pMoney; }
    platform::TextWidget* getTxtLevel() const { return m_pLevel; }
    platform::TextWidget* getTxtWinRate() const { return m_pWinRate; }
    platform::Picture* getStars() const { return m_pStars; }
    platform::Picture* getOwnerMark() const { return m_pOwnerMark; }
    platform::Picture* getReadyMark() const { return m_pReadyMark; }
    platform::Picture* getSideIcon() const { return m_pSideIcon; }
    platform::PushButton* getKickButton() const { return m_pKick; }
    const char* typeName() const override { return "AvatarCoTuong"; }

protected:
    ChessAvatar() = default;

private:
    void fitSideIcon();
    void build(int side);
    void showLevel(int32_t exp);

    ImageLoader* m_pAvatar = nullptr;                // children, kept by the tree
    platform::TextWidget* m_pName = nullptr;
    platform::TextWidget* m_pMoney = nullptr;
    platform::TextWidget* m_pLevel = nullptr;
    platform::TextWidget* m_pWinRate = nullptr;
    platform::Picture* m_pCoin = nullptr;
    platform::Picture* m_pStars = nullptr;
    platform::Picture* m_pOwnerMark = nullptr;
    platform::Picture* m_pReadyMark = nullptr;
    platform::Picture* m_pSideIcon = nullptr;
    platform::PushButton* m_pKick = nullptr;
    int m_iSide = 0;
    int32_t m_iUserId = 0;
    double m_dMoney = 0;
    int32_t m_iExp = 0;
    CT_AvatarItemDelegate* m_pDelegate = nullptr;     // the table; not owned
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using AvatarCoTuong = ChessAvatar<CoTuongTableTraits>;
using AvatarCoUp = ChessAvatar<CoUpTableTraits>;  // a wider chat bubble
