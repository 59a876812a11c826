#include "platform/store/CredentialStore.h"

#include <map>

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
    installed() = store ? std::move(store) : std::make_unique<MemoryCredentials>();
}

}  // namespace platform
