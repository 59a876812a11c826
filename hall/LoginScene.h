#pragma once

#include <string>

#include "core/LoadingDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"

class BasePopup;
class Loading;

namespace platform {
class Picture;
class PushButton;
class Screen;
class TextInput;
class TextLabel;
class TickBox;
class WebResponse;
}  // namespace platform

// Scene 1: the sign-in form. Signs in by account, by the social sign-in or by
// device, keeps the remembered choices, runs the automatic sign-in once per
// run, probes the network, loads the remote configuration, raises the update
// prompt, and ends the program on the back key.
class LoginScene : public platform::Sheet, public LoadingDelegate, public AlertDelegate {
public:
    static platform::Screen* createScene();
    LoginScene();                           // builds the screen and may start the automatic sign-in

    // --- sign-ins and the probe
    void doLogin();                         // the form's account and password
    void doLoginFacebook();                 // the held token, or the social dialog first
    void doLoginDevice();                   // the Java side answers through the native entry points
    void CheckNetwork();                    // kind-17 box when the probe fails

    // --- hooks
    void update(float dt) override;         // the deferred switch to the game chooser
    void onExit() override;
    void onKeyReleased(int keyCode) override;
    void onLoadingError() override;
    void onUpdateConfirm() override;        // kind 16: the box stays
    void onCheckNetworkConfirm() override;  // kind 17: probe again, reload the configuration
    void onBackConfirm() override;          // kind 2: the back key's question, answered yes: quit
    static constexpr const char* kQuitQuestion = "Bạn có muốn thoát khỏi trò chơi không?";

    const char* typeName() const override { return "LoginScene"; }

    // --- persistent keys; "uPass" lives in the credential store, the rest in the prefs
    static constexpr const char* kName = "uName";
    static constexpr const char* kPass = "uPass";
    static constexpr const char* kRemember = "uRemember";
    static constexpr const char* kAutoLogin = "uAutoLogin";
    static constexpr const char* kTypeLogin = "iTypeLogin";
    static constexpr const char* kRunBefore = "isRunBefore";

    // --- texts
    static constexpr const char* kNetworkText = "Vui lòng kiểm tra kết nối mạng";
    static constexpr const char* kUpdateText = "Orvanta có phiên bản mới, bạn hãy cập nhật ngay để tiếp tục chơi.";
    static constexpr const char* kGiveUpText = "Có lỗi xảy ra, bạn vui lòng thử lại!";
    static constexpr const char* kPermissions = "email,public_profile,user_friends";

    // Child tags of the two boxes that must not stack.
    static constexpr int kUpdateBoxTag = 16;
    static constexpr int kNetworkBoxTag = 17;

protected:
    bool init() override;

private:
    void initScreen();
    void registerNotifications();
    void unregisterNotifications();
    void onOpenPopup(BasePopup* popup, int tag = kNoTag);  // takes the one reference the popup came with
    void showMessage(const std::string& text);
    void showNetworkBox();

    void sendFacebookLogin(const std::string& token);
    void OnGetLoginResponseComplete(platform::WebResponse* response);
    void OnGetLoginFacebookResponseComplete(platform::WebResponse* response);
    void onNotifiUpdate();
    void onLoginDeviceIdSucceed();
    void goToHall();                        // scene 3 once the configuration is in

    bool m_bDeviceLoginDone = false;        // the next update takes the switch
    bool m_bAwaitConfig = false;            // signed in; scene 3 waits for the configuration
    Loading* m_pLoading = nullptr;          // children, kept by the tree
    platform::TextInput* m_pAccount = nullptr;
    platform::TextInput* m_pPassword = nullptr;
    platform::PushButton* m_pSignIn = nullptr;
    platform::PushButton* m_pRegister = nullptr;
    platform::PushButton* m_pFacebook = nullptr;
    platform::PushButton* m_pDevice = nullptr;
    platform::TickBox* m_pRememberBox = nullptr;
    platform::TickBox* m_pAutoBox = nullptr;
    platform::TextLabel* m_pRememberLabel = nullptr;
    platform::TextLabel* m_pTitle = nullptr;
    platform::TextLabel* m_pInfo = nullptr;
    bool m_bRemember = false;
    platform::CancelToken m_token;          // replies and the social call-back die with the screen
};
