#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "ui/AlertDelegate.h"
#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class TextLabel;
}  // namespace platform

// The client's one message box: a text, "Đồng Ý", and a close button for kinds
// up to 9. The kind picks the listener operation OK calls; kind 16 calls
// onUpdateConfirm on every press and never closes.
class AlertPopup : public BasePopup {
public:
    AlertPopup(const std::string& message, int32_t kind, AlertDelegate* listener, platform::CountedObject* data);
    explicit AlertPopup(const std::string& message);   // kind 0: OK only closes
    AlertPopup();                                      // "Content alert"
    static AlertPopup* create();                       // autoreleased: retain it before onOpen
    static AlertPopup* create(const std::string& message);

    void onOpen() override;
    void onClose() override;

    static bool hasCloseButton(int32_t kind) { return kind <= 9; }

    const std::string& getMessage() const { return m_sMessage; }
    int32_t getKind() const { return m_iKind; }
    platform::CountedObject* getData() const { return m_pData.get(); }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCloseButton() const { return m_pClose; }   // none for kinds above 9
    platform::TextLabel* getTextLabel() const { return m_pText; }

    // A box with a close button closes as that button does; one without answers as its OK,
    // the only way out it offers (the new-version box stays up).
    void onBackKey() override
    {
        if (hasCloseButton(m_iKind))
            onClose();
        else
            onOkPress();
    }
    const char* typeName() const override { return "AlertPopup"; }

private:
    void onOkPress();

    std::string m_sMessage;
    int32_t m_iKind = 0;
    AlertDelegate* m_pListener = nullptr;              // the host; not owned
    platform::Retained<platform::CountedObject> m_pData;  // kept: the host's own reference may go first
    platform::PushButton* m_pOk = nullptr;             // children, kept by the tree
    platform::PushButton* m_pClose = nullptr;
    platform::TextLabel* m_pText = nullptr;
};
