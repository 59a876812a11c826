#pragma once

#include "hall/ChangePassDelegate.h"
#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class TextInput;
}  // namespace platform

// The password-change form: the old password and the new one twice. It checks
// nothing and sends nothing; OK hands the three texts to the listener and the
// form stays open until the listener removes it or the player cancels.
class ChangePassPopup : public BasePopup {
public:
    explicit ChangePassPopup(ChangePassDelegate* listener);   // not owned

    void onOpen() override;
    void onClose() override;

    platform::TextInput* getOldField() const { return m_pOld; }
    platform::TextInput* getNewField() const { return m_pNew; }
    platform::TextInput* getAgainField() const { return m_pAgain; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCancelButton() const { return m_pCancel; }

    static constexpr int kMaxLength = 30;

    const char* typeName() const override { return "ChangePassPopup"; }

private:
    void onChangePass();
    void onTouchCloseBtn();
    void liftFor(platform::TextInput* field, bool attached);

    ChangePassDelegate* m_pListener = nullptr;
    // Children, kept by the tree.
    platform::TextInput* m_pOld = nullptr;
    platform::TextInput* m_pNew = nullptr;
    platform::TextInput* m_pAgain = nullptr;
    platform::PushButton* m_pCancel = nullptr;
    platform::PushButton* m_pOk = nullptr;
};
