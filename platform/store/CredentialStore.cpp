/*
 * Holds the process-wide credential store and chooses which kind a run uses. instance() and
 * install() share one static owner, which starts out as a memory-only store. open() only builds
 * and returns a store, so the caller must pass the result to install() before instance() gives it
 * out.
 */
#include "platform/store/CredentialStore.h"

#include <map>
#include <unistd.h>

#include "platform/base/DebugLog.h"
#include "platform/store/FileCredentialStore.h"
#include "platform/store/KeyringCredentialStore.h"

namespace platform {

namespace {

// Keeps secrets for this run only: what a test or a store-less start gets.
class MemoryCredentials : public CredentialStore {
public:
    std::string get(const std::string& key) const override
    {
        auto it = m_values.find(key);
        return it == m_values.end() ? std::string() : it->second;
    }
    bool put(const std::string& key, const std::string& text) override
    {
        if (text.empty())
            m_values.erase(key);
        else
            m_values[key] = text;
        return true;
    }

private:
    std::map<std::string, std::string> m_values;
};

std::unique_ptr<CredentialStore>& installed()
{
    static std::unique_ptr<CredentialStore> store = std::make_unique<MemoryCredentials>();
    return store;
}

}  // namespace

CredentialStore& CredentialStore::instance() { return *installed(); }

void CredentialStore::install(std::unique_ptr<CredentialStore> store)
{
    // The store held before is destroyed here, so a reference taken earlier from instance() must
    // not be used afterwards. Null puts a new, empty memory store in place, which keeps instance()
    // valid.
    installed() = store ? std::move(store) : std::make_unique<MemoryCredentials>();
}

std::unique_ptr<CredentialStore> CredentialStore::open(const std::string& folder)
{
    const std::string file = folder + "/credentials.json";
    std::unique_ptr<KeyringCredentialStore> keyring = KeyringCredentialStore::connect(folder);
    if (!keyring) {
        DebugLog::print(DebugLog::Priority::Info, "credentials: no Secret Service runs: kept in %s (mode 0600)",
                        file.c_str());
        return std::make_unique<FileCredentialStore>(file);
    }
    DebugLog::print(DebugLog::Priority::Info, "credentials: kept in the desktop keyring (Secret Service)");
    if (::access(file.c_str(), F_OK) == 0) {
        // A password an older run kept in clear goes into the keyring; the file goes once all have.
        FileCredentialStore old(file);
        bool moved = true;
        // put() stands before moved so that it runs for every entry, even after a failure. If the
        // first of three is refused, the other two are still copied, moved stays false, and the
        // file is left in place.
        for (const auto& [key, text] : old.values())
            moved = keyring->put(key, text) && moved;
        if (moved && ::unlink(file.c_str()) == 0)
            DebugLog::print(DebugLog::Priority::Info, "credentials: moved %zu from %s into the keyring",
                            old.values().size(), file.c_str());
    }
    return keyring;
}

}  // namespace platform
