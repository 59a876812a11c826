#pragma once

#include <memory>
#include <string>

namespace platform {

// Secrets by key, apart from the settings: in the desktop's keyring when a Secret
// Service runs, else in a file only the user reads.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::string get(const std::string& key) const = 0;                // "" when unknown
    virtual bool put(const std::string& key, const std::string& text) = 0;    // "" forgets; false when not kept

    static CredentialStore& instance();                        // memory only until install()
    static void install(std::unique_ptr<CredentialStore> store);
    // The keyring when one answers, with what an older run left in the file moved into it;
    // else the 0600 file folder + "/credentials.json". Logs which one it chose.
    static std::unique_ptr<CredentialStore> open(const std::string& folder);
};

}  // namespace platform
