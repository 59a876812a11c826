#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/BasePopup.h"

namespace platform {
class FramePanel;
class PushButton;
class TextInput;
class TickBox;
}  // namespace platform

// The owner's table settings: bet, seconds per turn, jackpot and password,
// sent as "110". The table fills the members before opening it.
class TALA_SettingLayer : public BasePopup {
public:
    TALA_SettingLayer() = default;
    static TALA_SettingLayer* create();   // autoreleased: retain it before onOpen

    void onOpen() override;

    // The bet to send from the typed text: none when it is not a number. Read
    // wide and clamped, so ten digits never overflow; bounds apply only when known.
    static std::optional<int32_t> betToSend(const std::string& text, double minBet, double maxBet);

    // --- filled by the table
    int32_t m_iTime = -1;
    int32_t m_iBet = -1;
    bool m_bJackpot = false;       // starts cleared whatever the table has
    std::string m_sPassword;
    double m_dMinBet = -1.0;
    double m_dMaxBet = -1.0;

    // --- parts
    platform::TextInput* getBetInput() const { return m_pBetInput; }
    platform::TextInput* getPasswordInput() const { return m_pPasswordInput; }
    platform::TickBox* getTick7() const { return m_pTick7; }
    platform::TickBox* getTick10() const { return m_pTick10; }
    platform::TickBox* getJackpotTick() const { return m_pTickJackpot; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCloseButton() const { return m_pClose; }
    const char* typeName() const override { return "TALA_SettingLayer"; }

private:
    void onOkPress();
    void onBtnCloseSetting();
    void onPickTime(int32_t seconds);
    void lift(float dy);
    void showMessage(const std::string& text);

    platform::FramePanel* m_pPanel = nullptr;       // children, kept by the tree
    platform::TextInput* m_pBetInput = nullptr;
    platform::TextInput* m_pPasswordInput = nullptr;
    platform::TickBox* m_pTick7 = nullptr;
    platform::TickBox* m_pTick10 = nullptr;
    platform::TickBox* m_pTickJackpot = nullptr;
    platform::PushButton* m_pOk = nullptr;
    platform::PushButton* m_pClose = nullptr;
};
