/*
 * Holds settings in a map of typed values, loaded from a JSON object by open and written back
 * whole by flush. Setters touch only the map, so changes reach the disk when flush is called. The
 * JSON type of each member decides its kind on load, and the getters match on that kind.
 */
#include "platform/store/PrefStore.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "platform/base/DebugLog.h"

namespace platform {

PrefStore& PrefStore::instance()
{
    static PrefStore store;
    return store;
}

void PrefStore::open(const std::string& path)
{
    // The path is kept and the old values dropped before reading, so after a missing or rejected
    // file the store is empty but flush can still create a new one.
    m_path = path;
    m_values.clear();
    std::string bytes;
    const StoreFile::Read read = StoreFile::read(path, bytes);
    if (read == StoreFile::Read::Missing)
        return;  // first run
    rapidjson::Document doc;
    // Iterative parsing uses no recursion, so deep nesting cannot overflow the call stack.
    if (read == StoreFile::Read::Ok)
        doc.Parse<rapidjson::kParseIterativeFlag>(bytes.data(), bytes.size());
    if (read != StoreFile::Read::Ok || doc.HasParseError() || !doc.IsObject()) {
        const std::string aside = StoreFile::setAside(path);
        DebugLog::warn("prefs: %s is not a settings store; set aside as %s, starting from defaults",
                       path.c_str(), aside.c_str());
        return;
    }
    auto it = doc.MemberBegin();  // counted: clang finds the iterator's != ambiguous in C++20
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i, ++it) {
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        const rapidjson::Value& v = it->value;
        // Numbers such as 1.5 or those beyond int64_t match no branch. They never enter the map,
        // so the next flush leaves them out of the file.
        if (v.IsString())
            m_values[key] = std::string(v.GetString(), v.GetStringLength());
        else if (v.IsBool())
            m_values[key] = v.GetBool();
        else if (v.IsInt64())
            m_values[key] = v.GetInt64();
        // other kinds were never written by us: ignored
    }
}

bool PrefStore::flush()
{
    // Before open has given a path there is nowhere to write.
    if (m_path.empty())
        return false;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : m_values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        // get_if tries text, then flag; the variant has three kinds, so std::get in the last
        // branch always finds an integer.
        if (const auto* text = std::get_if<std::string>(&value))
            writer.String(text->data(), static_cast<rapidjson::SizeType>(text->size()));
        else if (const auto* flag = std::get_if<bool>(&value))
            writer.Bool(*flag);
        else
            writer.Int64(std::get<int64_t>(value));
    }
    writer.EndObject();
    const std::string bytes = std::string(buffer.GetString(), buffer.GetSize()) + "\n";
    // The hook runs between the finished temporary file and the rename; if it returns false, the
    // old file stays and this reports failure.
    if (!StoreFile::write(m_path, bytes, 0600, m_beforeRename)) {
        DebugLog::warn("prefs: could not write %s", m_path.c_str());
        return false;
    }
    return true;
}

// The pointer is null both for an absent key and for one of another kind, so one test covers both.
std::string PrefStore::getString(const std::string& key, const std::string& fallback) const
{
    auto it = m_values.find(key);
    const auto* text = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : fallback;
}

bool PrefStore::getBool(const std::string& key, bool fallback) const
{
    auto it = m_values.find(key);
    const auto* flag = it == m_values.end() ? nullptr : std::get_if<bool>(&it->second);
    return flag ? *flag : fallback;
}

// No conversion takes place: a key holding the text "3" or the flag true gives the fallback here.
int64_t PrefStore::getInt(const std::string& key, int64_t fallback) const
{
    auto it = m_values.find(key);
    const auto* number = it == m_values.end() ? nullptr : std::get_if<int64_t>(&it->second);
    return number ? *number : fallback;
}

}  // namespace platform
