#pragma once

#include <map>
#include <string>

#include "platform/store/CredentialStore.h"

namespace platform {

// Secrets in a JSON file of mode 0600 in the data folder, rewritten on every put.
class FileCredentialStore : public CredentialStore {
public:
    explicit FileCredentialStore(std::string path);   // a corrupt file is set aside

    std::string get(const std::string& key) const override;
    bool put(const std::string& key, const std::string& text) override;
    const std::map<std::string, std::string>& values() const { return m_values; }  // what the file holds

private:
    bool save() const;

    std::string m_path;
    std::map<std::string, std::string> m_values;
};

}  // namespace platform
