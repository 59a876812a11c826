#pragma once

#include "platform/view/FramePanel.h"
#include "ui/TALA_SettingMenuDelegate.h"

namespace platform {
class PushButton;
class TextLabel;
}  // namespace platform

// The top-right pair of a Mậu binh or Tá lả table: a settings button that
// opens a small drop-down (screenshot, table settings, last result, leave
// after this hand) and a chat button. It only reports; the table acts.
class TALA_SettingMenu : public platform::FramePanel {
public:
    static constexpr const char* kLeaveOff = "Hết ván xin thôi";
    static constexpr const char* kLeaveOn = "Bỏ xin thôi";

    explicit TALA_SettingMenu(TALA_SettingMenuDelegate* listener);

    void resetHetVanXinThoi();                     // off again, silently

    // --- state
    bool isLeaveAfterHand() const { return m_bLeaveAfterHand; }
    bool isPanelShown() const;
    platform::PushButton* getSettingButton() const { return m_pSetting; }
    platform::PushButton* getChatButton() const { return m_pChat; }
    platform::ViewElement* getPanel() const { return m_pPanel; }
    platform::TextLabel* getToggleText() const { return m_pToggleText; }
    platform::PushButton* getEntry(int index) const { return m_vEntries[index]; }   // 0 top .. 3 the toggle

    const char* typeName() const override { return "TALA_SettingMenu"; }

protected:
    bool init() override;

private:
    void initLayout();
    void onBtnSetting();
    void onCapturePress();
    void onSettingTablePress();
    void onTongKetPress();
    void onXinThoiPress();
    void onBtnChat();

    platform::PushButton* m_pSetting = nullptr;    // children, kept by the tree
    platform::TextLabel* m_pToggleText = nullptr;
    platform::PushButton* m_pChat = nullptr;
    bool m_bLeaveAfterHand = false;
    TALA_SettingMenuDelegate* m_pListener = nullptr;   // not owned
    platform::ViewElement* m_pPanel = nullptr;
    platform::PushButton* m_vEntries[4] = {};
};
