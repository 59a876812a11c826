#pragma once

#include <cstdint>
#include <string>

#include "games/chess/CT_AlertPopupDelegate.h"
#include "games/chess/CT_BasePopup.h"

namespace platform {
class PushButton;
class TextLabel;
}  // namespace platform

// The chess message box: confirm and close. Kind 1 asks before leaving (confirm reports
// 6), kind 2 reports a lost connection (either button reports 1); the message "kick"
// makes it a kick confirmation whose kind is the player's user id, which sends
// "KICK_PLAYER" itself and reports nothing.
class CT_AlertPopup : public CT_BasePopup {
public:
    static constexpr const char* kKick = "kick";

    static CT_AlertPopup* create(const std::string& message, int32_t kind);

    void setSelectedItemLayer(CT_AlertPopupDelegate* delegate) { m_pDelegate = delegate; }
    void onOpen() override;
    void onTouchOkBtn();
    void onTouchCloseBtn();

    bool isKick() const { return m_sMessage == kKick; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::TextLabel* getMessageLabel() const { return m_pText; }
    const char* typeName() const override { return "CT_AlertPopup"; }

protected:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    CT_AlertPopup(const std::string& message, int32_t kind) : m_sMessage(message), m_iKind(kind) {}

private:
    CT_AlertPopupDelegate* m_pDelegate = nullptr;  // the table; not owned, none for a kick
    std::string m_sMessage;
    int32_t m_iKind = 0;                           // a user id for a kick
    platform::PushButton* m_pOk = nullptr;         // children, kept by the tree
    platform::PushButton* m_pClose = nullptr;
    platform::TextLabel* m_pText = nullptr;
};

using CU_AlertPopup = CT_AlertPopup;  // the Cờ úp table's name; the same box
