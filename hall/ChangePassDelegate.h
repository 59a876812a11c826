#pragma once

#include <string>

// Told the three texts of the password-change form when the player presses OK.
class ChangePassDelegate {
public:
    virtual ~ChangePassDelegate() = default;
    virtual void onSendChangePass(const std::string& oldPass, const std::string& newPass, const std::string& again)
    {
        (void)oldPass;
        (void)newPass;
        (void)again;
    }
};
