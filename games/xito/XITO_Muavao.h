#pragma once

#include <cstdint>

#include "platform/view/Sheet.h"

namespace platform {
class PushButton;
class SliderBar;
class TextLabel;
}  // namespace platform

// The buy-in: how many chips the player brings to a seat, from 20 to 200
// bets and at most what the player owns. OK sends "120"; the popup stays
// until the scene sees the own "120". Amounts are 64-bit: 200 bets of a big
// table and the own chips both pass 2^31.
class XITO_Muavao : public platform::Sheet {
public:
    static XITO_Muavao* create();  // autoreleased, hidden

    void Show(int32_t seat);       // wire seat 1..5
    void onSlider(int percent);
    void onOk();
    void onCancel();

    int32_t m_iSeat = -1;
    int64_t m_iMin = 0;
    int64_t m_iMax = 0;
    int64_t m_iValue = 0;
    platform::SliderBar* m_pSlider = nullptr;   // children, kept by the tree
    platform::PushButton* m_pBtnOk = nullptr;
    platform::PushButton* m_pBtnCancel = nullptr;
    platform::TextLabel* m_pLabelMin = nullptr;
    platform::TextLabel* m_pLabelMax = nullptr;
    platform::TextLabel* m_pLabelValue = nullptr;

    const char* typeName() const override { return "XITO_Muavao"; }

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    XITO_Muavao();
};
