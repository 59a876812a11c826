#pragma once

#include <functional>
#include <string>

namespace platform {

// The social sign-in. On the desktop a stand-in answers with the token and
// result code it was given (the settings' values), in the next frame on the
// main thread, as a real plug-in answers after its dialog. Main thread only.
class SocialLogin {
public:
    using Done = std::function<void(int code, const std::string& message)>;  // 0: signed in

    static SocialLogin& instance();

    bool isLoggedIn() const { return m_loggedIn; }
    void login(const std::string& permissions, Done done);  // "email,public_profile,user_friends"
    std::string getAccessToken() const { return m_loggedIn ? m_token : std::string(); }
    void logout() { m_loggedIn = false; }

    // --- desktop stand-in and tests
    void setAnswer(int code, std::string token);  // any code but 0 refuses
    const std::string& lastPermissions() const { return m_permissions; }
    int loginCount() const { return m_logins; }
    void reset();

private:
    std::string m_token;
    std::string m_answerToken;
    std::string m_permissions;
    int m_answerCode = 0;
    int m_logins = 0;
    bool m_loggedIn = false;
};

}  // namespace platform
