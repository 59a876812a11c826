#pragma once

#include "hall/ButtonBottomDelegate.h"
#include "platform/view/FramePanel.h"

class ImageLoader;

namespace platform {
class ColorSheet;
class Picture;
class PushButton;
class TextLabel;
class TextMenu;
class TextWidget;
}  // namespace platform

// The strip along the bottom of the hall screens: the player, and buttons that
// only report to the host. Mode 1 (zone chooser, lobby): chips, level, top-up,
// history, settings. Any other mode is the chooser's mode 0: the account id,
// notifications, settings and the account menu behind the avatar.
class ButtonBarBottom : public platform::FramePanel {
public:
    explicit ButtonBarBottom(int mode);
    static ButtonBarBottom* create(int mode);      // autoreleased

    void setDelegate(ButtonBottomDelegate* listener) { m_pListener = listener; }
    void initInfo();                               // mode 1: the player block from selfInfo
    void switchScene() {}

    // --- what the hosts and tests reach
    int getMode() const { return m_iMode; }
    ImageLoader* getAvatar() const { return m_pAvatar; }   // the chooser reloads it when the picture changes
    platform::TextLabel* getNameLabel() const { return m_pName; }
    platform::PushButton* getSettingButton() const { return m_pSetting; }
    platform::TextWidget* getChipText() const { return m_pChip; }        // mode 1
    platform::TextLabel* getLevelLabel() const { return m_pLevel; }      // mode 1
    platform::PushButton* getNapChipButton() const { return m_pNapChip; }
    platform::TextLabel* getNapChipCaption() const { return m_pNapChipCaption; }
    platform::Picture* getNapChipDivider() const { return m_pNapChipDivider; }
    platform::PushButton* getHistoryButton() const { return m_pHistory; }
    platform::TextWidget* getAccountId() const { return m_pAccountId; }  // mode 0
    platform::PushButton* getNewsButton() const { return m_pNews; }
    platform::PushButton* getAvatarButton() const { return m_pAvatarButton; }
    platform::ColorSheet* getMenuPanel() const { return m_pMenu; }
    platform::TextMenu* getMenuEntry(int row) const;      // rows 1..3 from the top

    static std::string displayName(const std::string& name);  // over 20 bytes: 16 and "..."

    const char* typeName() const override { return "ButtonBarBottom"; }


private:
    void initLayout(int mode);
    void buildInfoMode();
    void buildAccountMode();
    platform::PushButton* button(const std::string& normal, const std::string& pressed,
                                 void (ButtonBottomDelegate::*report)());
    void onShowMenu();

    int m_iMode = 0;
    ButtonBottomDelegate* m_pListener = nullptr;  // the host; not owned
    // Children, kept by the tree.
    ImageLoader* m_pAvatar = nullptr;
    platform::TextLabel* m_pName = nullptr;
    platform::PushButton* m_pSetting = nullptr;
    platform::TextWidget* m_pChip = nullptr;
    platform::TextLabel* m_pLevel = nullptr;
    platform::PushButton* m_pNapChip = nullptr;
    platform::TextLabel* m_pNapChipCaption = nullptr;
    platform::Picture* m_pNapChipDivider = nullptr;
    float m_fChipRoom = 0;  // the balance's width on its strip  // the line before top-up: goes with it
    platform::PushButton* m_pHistory = nullptr;
    platform::TextWidget* m_pAccountId = nullptr;
    platform::PushButton* m_pNews = nullptr;
    platform::PushButton* m_pAvatarButton = nullptr;
    platform::ColorSheet* m_pMenu = nullptr;
    platform::TextMenu* m_pEntries[3] = {};
    float m_fAvatarX = 0;
    float m_fBackHeight = 0;   // the background image's own height
    float m_fBackScale = 1;
};
