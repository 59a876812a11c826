#pragma once

#include <memory>
#include <string>

#include "platform/store/CredentialStore.h"

typedef struct _GDBusConnection GDBusConnection;

namespace platform {

// Secrets in the desktop's keyring: the Secret Service on the session bus, through
// libsecret. One item per key in the default collection, told apart by the data
// folder it belongs to, so two data folders keep two sets.
class KeyringCredentialStore : public CredentialStore {
public:
    // Null when no Secret Service answers on the session bus. Never starts a bus or a
    // service of its own: without a bus address there is nothing to ask.
    static std::unique_ptr<KeyringCredentialStore> connect(const std::string& folder);
    ~KeyringCredentialStore() override;
    KeyringCredentialStore(const KeyringCredentialStore&) = delete;
    KeyringCredentialStore& operator=(const KeyringCredentialStore&) = delete;

    std::string get(const std::string& key) const override;
    bool put(const std::string& key, const std::string& text) override;

private:
    KeyringCredentialStore(std::string folder, GDBusConnection* bus);

    std::string m_folder;
    GDBusConnection* m_bus;  // held, so libsecret's calls share this one session connection
};

}  // namespace platform
