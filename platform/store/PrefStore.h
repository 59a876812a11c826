#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/store/StoreFile.h"

namespace platform {

// Text, flag and integer settings by key, kept in a JSON file in the data folder.
// Writes stay in memory until flush(). Main thread only.
class PrefStore {
public:
    static PrefStore& instance();            // the app's store; open() gives it its file

    // --- file
    void open(const std::string& path);      // a corrupt file is set aside and the defaults used
    const std::string& path() const { return m_path; }
    bool flush();                            // write-and-rename; false when it could not be written

    // --- values; a key of another kind reads as the fallback
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool getBool(const std::string& key, bool fallback = false) const;
    int64_t getInt(const std::string& key, int64_t fallback = 0) const;
    void setString(const std::string& key, const std::string& value) { m_values[key] = value; }
    void setBool(const std::string& key, bool value) { m_values[key] = value; }
    void setInt(const std::string& key, int64_t value) { m_values[key] = value; }
    void erase(const std::string& key) { m_values.erase(key); }

    // --- tests
    void setBeforeRename(StoreFile::BeforeRename hook) { m_beforeRename = std::move(hook); }

private:
    using Value = std::variant<std::string, bool, int64_t>;

    std::string m_path;
    std::map<std::string, Value> m_values;
    StoreFile::BeforeRename m_beforeRename;
};

}  // namespace platform
