#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CancelToken.h"
#include "platform/web/WebRequest.h"

namespace platform {
class WebResponse;
}

// The identity web service: five form posts (account sign-in, social sign-in,
// registration, password change, device code) and the reading of their JSON
// replies into what the sending screen shows. No screen lives here: the sign-in,
// registration and game chooser screens send these and act on the outcome.
class IdentityApi {
public:
    enum class Exchange { Login, FacebookLogin, Registration, PasswordChange, DeviceCode };

    // A form ready to post: the fields in the order the service reads them.
    struct Form {
        Exchange exchange = Exchange::Login;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    // --- forms; the caller passes what the player typed, as typed
    static Form loginForm(const std::string& username, const std::string& password);
    static Form facebookLoginForm(const std::string& token);  // the social sign-in's access token
    static Form registrationForm(const std::string& username, const std::string& password,
                                 const std::string& confirmPassword, const std::string& email,
                                 int32_t partner);  // partner: GVariables::indexPartner; picks "gate"
    static Form passwordChangeForm(const std::string& oldPass, const std::string& newPass,
                                   const std::string& confirmPass, const std::string& sid);
    static Form deviceCodeForm(const std::string& deviceId);
    static std::string registrationGate(int32_t partner);  // "" when that partner sends no gate

    // --- requests
    static std::string url(Exchange exchange);                          // identity base + the exchange's path
    static const char* tag(Exchange exchange);                          // "" for the untagged ones
    static bool isImmediate(Exchange exchange);                         // sent at once, beside the queue
    static platform::WebRequest* request(const Form& form, platform::WebRequest::Callback done);  // autoreleased
    // With the exchange's own dispatch; the reply is dropped once the owner is cancelled.
    static void send(const Form& form, const platform::CancelToken& owner, platform::WebRequest::Callback done);

    // --- replies
    enum class Outcome {
        Nothing,    // show nothing
        Failed,     // the exchange failed on the way: show `message`
        Refused,    // the service said no: show `message`
        Succeeded,  // the results are filled in
    };
    static bool isAccepted(const platform::WebResponse* response);  // success, or status 200

    struct SignIn {
        Outcome outcome = Outcome::Nothing;
        std::string message;
        std::string sid;          // never logged
        int32_t uid = 0;
        std::string displayName;  // the social sign-in only
    };
    static SignIn readLogin(const platform::WebResponse* response);
    static SignIn readFacebookLogin(const platform::WebResponse* response);
    static SignIn readRegistration(const platform::WebResponse* response);  // message on success: the kind-14 text

    struct PasswordChange {
        bool show = false;        // a box with `message`
        bool closePopup = false;  // remove the password-change popup first
        std::string message;
    };
    static PasswordChange readPasswordChange(const platform::WebResponse* response);

    struct DeviceCode {
        Outcome outcome = Outcome::Nothing;
        std::string message;
        int32_t smsCode = 0;
    };
    static DeviceCode readDeviceCode(const platform::WebResponse* response);

    // --- the recovery SMS a device-code success asks the Java side to send
    static std::string recoverySms(int32_t smsCode);  // {"sid":"<short code>","syntax":"RZN <code>"}, compact
    static bool sendRecoverySms(int32_t smsCode);     // false when the Java side has no "sendSMS"

    // --- texts shown for the outcomes that carry none from the service
    static constexpr const char* kLoginFailed =
        "Xảy ra lỗi trong quá trình đăng nhập, vui lòng kiểm tra lại đường truyền mạng sau đó đăng nhập lại.";
    static constexpr const char* kFacebookLoginFailed =
        "Xảy ra lỗi trong quá trình đăng nhập. Vui lòng kiểm tra kết nối mạng và đăng nhập lại.";
    static constexpr const char* kRegistrationNoReply = "Vui lòng kiểm tra kết nối mạng và đăng nhập lại.";
    static constexpr const char* kRegistered =
        "Đăng kí tài khoản thành công, hãy đăng nhập để bắt đầu chơi game!";
    static constexpr const char* kDeviceCodeFailed = "Có lỗi xảy ra, vui lòng kiểm tra lại mạng và thử lại sau!";
};
