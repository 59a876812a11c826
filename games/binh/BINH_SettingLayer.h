#pragma once

#include <cstdint>
#include <string>

#include "ui/BasePopup.h"

namespace platform {
class FramePanel;
class PushButton;
class TextInput;
class TickBox;
}  // namespace platform

// The host's table settings: bet, arrange time (30, 60 or 90 s), "Tính Át" and the table
// password, sent as "110". The scene fills the members before it opens the popup; the new
// settings reach the table only through the server's answer.
class BINH_SettingLayer : public BasePopup {
public:
    BINH_SettingLayer() = default;

    void onOpen() override;
    void onClose() override;

    // --- handlers
    void onOkPress();
    void onBtnCloseSetting();                  // acts when a touch on the close button begins
    void openPopup(BasePopup* popup);          // a message box above this popup

    // The bet as sent: read wide, clamped to the range, then narrowed. While the range is
    // unknown both bounds are -1, so every bet of 0 or more goes out as -1, as the server expects.
    static int32_t clampBet(const std::string& digits, double minBet, double maxBet);

    // --- filled by the scene
    int32_t m_iTime = -1;
    bool m_bCountAces = false;
    bool m_bExtraFlag = false;                 // always sent false
    std::string m_sPassword;
    int32_t m_iBet = -1;
    double m_dMinBet = -1;
    double m_dMaxBet = -1;

    // --- parts, children kept by the tree
    platform::FramePanel* m_pPanel = nullptr;
    platform::TextInput* m_pBetInput = nullptr;
    platform::TextInput* m_pPasswordInput = nullptr;
    platform::PushButton* m_pBtnOk = nullptr;
    platform::PushButton* m_pBtnClose = nullptr;
    platform::TickBox* m_pTick30 = nullptr;
    platform::TickBox* m_pTick60 = nullptr;
    platform::TickBox* m_pTick90 = nullptr;
    platform::TickBox* m_pTickAces = nullptr;

    const char* typeName() const override { return "BINH_SettingLayer"; }

private:
    void onKeyboard(platform::TextInput* input, bool attached);
    void pickTime(int32_t seconds);
};
