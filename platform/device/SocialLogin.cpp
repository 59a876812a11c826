/*
 * Answers sign-in requests with a preset code and token, through a task on the host's main queue
 * that updates the login state before it calls back.
 */
#include "platform/device/SocialLogin.h"

#include "platform/host/ScreenHost.h"

namespace platform {

SocialLogin& SocialLogin::instance()
{
    static SocialLogin login;
    return login;
}

void SocialLogin::setAnswer(int code, std::string token)
{
    m_answerCode = code;
    m_answerToken = std::move(token);
}

void SocialLogin::login(const std::string& permissions, Done done)
{
    m_permissions = permissions;
    ++m_logins;
    // The answer is fixed here, so a setAnswer made before the task runs affects only later
    // logins.
    const int code = m_answerToken.empty() ? -1 : m_answerCode;  // no token to give is a refusal
    const std::string token = m_answerToken;
    ScreenHost::instance().mainQueue().post([this, code, token, done = std::move(done)] {
        // A refusal leaves an earlier sign-in and its token as they were.
        if (code == 0) {
            m_token = token;
            m_loggedIn = true;
        }
        if (done)
            done(code, code == 0 ? "signed in" : "refused");
    });
}

void SocialLogin::reset()
{
    m_token.clear();
    m_answerToken.clear();
    m_permissions.clear();
    m_answerCode = 0;
    m_logins = 0;
    m_loggedIn = false;
}

}  // namespace platform
