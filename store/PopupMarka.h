#pragma once

#include <string>

#include "store/StoreForm.h"

namespace platform {
class TextInput;
class TextLabel;
}  // namespace platform

// The form that converts the prepaid-currency balance (GVariables::m_Marka)
// into chips, opened by the top-up hub. "Nạp Chip" sends a whole amount of at
// least kMinimum and at most the balance, and closes; an amount out of range
// leaves a refusal on the form.
class PopupMarka : public StoreForm {
public:
    PopupMarka();                          // the host's reference: made with new

    void onOpen() override;

    platform::TextInput* getAmountField() const { return m_pAmountField; }
    platform::TextLabel* getMessage() const { return m_pMessage; }   // the balance, later the refusal

    static constexpr double kMinimum = 1000;
    static constexpr size_t kMinLength = 15;  // characters the amount takes at least; more when the balance has more digits

    const char* typeName() const override { return "PopupMarka"; }

private:
    void onNapchipPopupMarkaLayer();       // "Nạp Chip"
    void onClosePopupMarkaLayer();         // "Huỷ"

    // Children, kept by the tree.
    platform::TextInput* m_pAmountField = nullptr;
    platform::TextLabel* m_pMessage = nullptr;
};
