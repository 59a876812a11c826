#pragma once

#include <memory>
#include <string>

namespace platform {

// Secrets by key, apart from the settings. The app installs a file-backed store;
// a system keyring can take its place behind the same two calls.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::string get(const std::string& key) const = 0;                // "" when unknown
    virtual bool put(const std::string& key, const std::string& text) = 0;    // "" forgets; false when not kept

    static CredentialStore& instance();                        // memory only until install()
    static void install(std::unique_ptr<CredentialStore> store);
};

}  // namespace platform
