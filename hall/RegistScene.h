#pragma once

#include <string>

#include "core/LoadingDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"

class BasePopup;
class Loading;

namespace platform {
class PushButton;
class Screen;
class TextInput;
class TextLabel;
class WebResponse;
}  // namespace platform

// Scene 2: the registration form. Sends the four fields as typed (the service
// judges them), keeps the new account's name and password for the sign-in
// form, and goes back to scene 1, where the player signs in.
class RegistScene : public platform::Sheet, public LoadingDelegate, public AlertDelegate {
public:
    static platform::Screen* createScene();
    RegistScene();

    void doRegister();

    // --- hooks
    void onExit() override;
    void onKeyReleased(int keyCode) override;  // back: scene 1
    void onLoadingError() override;
    void onSignUpConfirm() override;           // kind 14: scene 1

    const char* typeName() const override { return "RegistScene"; }

    static constexpr const char* kGiveUpText = "Có lỗi xảy ra, bạn vui lòng thử lại!";

protected:
    bool init() override;

private:
    void initScreen();
    void unregisterNotifications();
    void onOpenPopup(BasePopup* popup);        // takes the one reference the popup came with
    void OnGetRegisterResponseComplete(platform::WebResponse* response);

    Loading* m_pLoading = nullptr;             // children, kept by the tree
    platform::TextLabel* m_pTitle = nullptr;
    platform::TextInput* m_pAccount = nullptr;
    platform::TextInput* m_pPassword = nullptr;
    platform::TextInput* m_pRepeat = nullptr;
    platform::TextInput* m_pEmail = nullptr;
    platform::PushButton* m_pCancel = nullptr;
    platform::PushButton* m_pRegister = nullptr;
    platform::CancelToken m_token;             // a reply after the screen has gone is dropped
};
