#pragma once

#include <optional>
#include <string>

namespace demo {

// The account the demonstration signs in with. It is the local peer's data, handed
// over in a file (not on the command line, where any process list would show the
// password), so the client itself never carries one.
struct DemoAccount {
    std::string account;
    std::string password;

    // A JSON object {"account": "...", "password": "..."}, both non-empty;
    // none with one line in error naming the file and the fault (never the password).
    static std::optional<DemoAccount> read(const std::string& path, std::string& error);
};

}  // namespace demo
