#pragma once

#include <string>

#include "hall/ButtonTopDelegate.h"
#include "net/SFSRoomData.h"
#include "platform/base/CountedList.h"
#include "platform/view/FramePanel.h"
#include "ui/ComboboxDelegate.h"

class Combobox;

namespace platform {
class PushButton;
class TextLabel;
}  // namespace platform

// The strip along the top of the zone chooser and the lobby. Back and the room
// list act by themselves (a scene switch, a room join); every other button only
// reports to the host. The build leaves the lobby's layout; switchScene picks
// the one of the current scene.
class ButtonBarTop : public platform::FramePanel, public ComboboxDelegate {
public:
    ButtonBarTop();
    static ButtonBarTop* create();                 // autoreleased

    void setDelegate(ButtonTopDelegate* listener) { m_pListener = listener; }
    void switchScene();
    void setGameName();
    void initRoom(const platform::CountedList<SFSRoomData>& rooms);
    void onComboboxSelected(const std::string& key) override;

    static std::string titleFor(const std::string& gameId);   // "" for a game we do not know

    // --- what the hosts and tests reach
    platform::PushButton* getBackButton() const { return m_pBack; }
    platform::PushButton* getRankButton() const { return m_pRank; }
    platform::PushButton* getMissionsButton() const { return m_pMissions; }
    platform::PushButton* getTreasureButton() const { return m_pTreasure; }
    Combobox* getRoomBox() const { return m_pRoomBox; }
    platform::PushButton* getQuickPlayButton() const { return m_pQuickPlay; }
    platform::FramePanel* getTitlePanel() const { return m_pTitlePanel; }
    platform::TextLabel* getTitleLabel() const { return m_pTitle; }
    platform::PushButton* getRefreshButton() const { return m_pRefresh; }
    const platform::CountedList<SFSRoomData>& getRooms() const { return m_vRooms; }

    const char* typeName() const override { return "ButtonBarTop"; }


private:
    void initLayout();
    void onBtnBack();
    platform::PushButton* reporting(const std::string& image, void (ButtonTopDelegate::*report)());

    ButtonTopDelegate* m_pListener = nullptr;      // the host; not owned
    platform::CountedList<SFSRoomData> m_vRooms;
    // Children, kept by the tree.
    platform::PushButton* m_pBack = nullptr;
    platform::PushButton* m_pRank = nullptr;
    platform::PushButton* m_pMissions = nullptr;
    platform::PushButton* m_pTreasure = nullptr;
    Combobox* m_pRoomBox = nullptr;
    platform::PushButton* m_pQuickPlay = nullptr;
    platform::FramePanel* m_pTitlePanel = nullptr;
    platform::TextLabel* m_pTitle = nullptr;
    platform::PushButton* m_pRefresh = nullptr;
};
