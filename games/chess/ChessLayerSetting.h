#pragma once

#include <array>
#include <cstdint>

#include "games/chess/CT_BasePopup.h"

namespace platform {
class PushButton;
class TextInput;
class TextLabel;
class TickBox;
}  // namespace platform

// The owner's dialog for the next game's stake and time control. It sends
// "requestSetNewConfig" itself; the server's confirmation reaches the table.
template <class Traits>
class ChessLayerSetting : public CT_BasePopup {
public:
    static constexpr std::array<int32_t, 4> kMinutes = {5, 10, 15, 30};

    static ChessLayerSetting* create(int32_t minutes, int32_t maxBet, int32_t minBet);

    void onOpen() override;
    void onCheckTime(int box);   // 0..3: the four boxes act as one radio group
    void onTouchOkBtn();
    void onTouchCloseBtn() { onClose(); }

    int32_t getMinutes() const { return m_iMinutes; }
    platform::TextInput* getBetInput() const { return m_pBetInput; }
    platform::TickBox* getTimeBox(int box) const { return m_vTimeBoxes[static_cast<size_t>(box)]; }
    platform::TextLabel* getHintLabel() const { return m_pHint; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCancelButton() const { return m_pCancel; }
    const char* typeName() const override { return "CT_LayerSetting"; }

protected:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    ChessLayerSetting(int32_t minutes, int32_t maxBet, int32_t minBet)
        : m_iMinutes(minutes), m_iMaxBet(maxBet), m_iMinBet(minBet) {}

private:
    void lift(bool up);
    void setButtonsEnabled(bool enabled);

    int32_t m_iBet = 10000;
    int32_t m_iMinutes;
    int32_t m_iMaxBet;
    int32_t m_iMinBet;
    std::array<platform::TickBox*, 4> m_vTimeBoxes{};   // children, kept by the tree
    platform::TextLabel* m_pHint = nullptr;
    platform::TextInput* m_pBetInput = nullptr;
    platform::PushButton* m_pCancel = nullptr;
    platform::PushButton* m_pOk = nullptr;
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using CT_LayerSetting = ChessLayerSetting<CoTuongTableTraits>;
using CU_LayerSetting = ChessLayerSetting<CoUpTableTraits>;  // a larger stake font
