#pragma once

#include <string>

#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class TextInput;
class TextLabel;
}  // namespace platform

// The form that converts the prepaid-currency balance (GVariables::m_Marka)
// into chips, opened by the top-up hub. "Nạp Chip" sends a whole amount of at
// least kMinimum and at most the balance, and closes; an amount out of range
// leaves a refusal on the form.
class PopupMarka : public BasePopup {
public:
    PopupMarka();                          // the host's reference: made with new

    void onOpen() override;

    platform::TextInput* getAmountField() const { return m_pAmountField; }
    platform::TextLabel* getMessage() const { return m_pMessage; }   // the balance, later the refusal
    platform::PushButton* getOkButton() const { return m_pOkButton; }
    platform::PushButton* getCancelButton() const { return m_pCancelButton; }

    static constexpr double kMinimum = 1000;
    static constexpr size_t kMaxLength = 7;   // characters of the amount

    const char* typeName() const override { return "PopupMarka"; }

private:
    void onNapchipPopupMarkaLayer();       // "Nạp Chip"
    void onClosePopupMarkaLayer();         // "Huỷ"
    void liftFor(platform::TextInput* field, bool attached);

    // Children, kept by the tree.
    platform::TextInput* m_pAmountField = nullptr;
    platform::TextLabel* m_pMessage = nullptr;
    platform::PushButton* m_pCancelButton = nullptr;
    platform::PushButton* m_pOkButton = nullptr;
};
