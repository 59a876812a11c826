/*
 * Keeps a string map in memory and mirrors it to one JSON object on disk. The constructor fills
 * the map from the file, get answers from memory alone, and put changes the map and then has save
 * rewrite the whole file. Map and file are kept in step: a write that fails rolls the map back.
 */
#include "platform/store/FileCredentialStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/base/DebugLog.h"
#include "platform/store/StoreFile.h"

namespace platform {

FileCredentialStore::FileCredentialStore(std::string path) : m_path(std::move(path))
{
    std::string bytes;
    const StoreFile::Read read = StoreFile::read(m_path, bytes);
    if (read == StoreFile::Read::Missing)
        return;
    rapidjson::Document doc;
    // The iterative parser keeps its own stack, so deeply nested input cannot exhaust the call
    // stack.
    if (read == StoreFile::Read::Ok)
        doc.Parse<rapidjson::kParseIterativeFlag>(bytes.data(), bytes.size());
    if (read != StoreFile::Read::Ok || doc.HasParseError() || !doc.IsObject()) {
        const std::string aside = StoreFile::setAside(m_path);
        DebugLog::warn("credentials: %s is not a credential store; set aside as %s", m_path.c_str(),
                       aside.c_str());
        return;
    }
    auto it = doc.MemberBegin();  // counted: clang finds the iterator's != ambiguous in C++20
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i, ++it) {
        // Empty strings are skipped because an empty value means "no entry" throughout; for a
        // repeated name the last non-empty string wins.
        if (it->value.IsString() && it->value.GetStringLength() > 0)
            m_values[std::string(it->name.GetString(), it->name.GetStringLength())] =
                std::string(it->value.GetString(), it->value.GetStringLength());
    }
}

std::string FileCredentialStore::get(const std::string& key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

bool FileCredentialStore::put(const std::string& key, const std::string& text)
{
    // Copied before the change, since save serialises m_values itself and a failed write needs the
    // old content back.
    auto before = m_values;
    if (text.empty())
        m_values.erase(key);
    else
        m_values[key] = text;
    if (save())
        return true;
    m_values = std::move(before);  // memory and file stay the same
    DebugLog::warn("credentials: could not write %s", m_path.c_str());
    return false;
}

bool FileCredentialStore::save() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : m_values) {
        // Explicit lengths keep keys and values that contain NUL bytes whole.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return StoreFile::write(m_path, std::string(buffer.GetString(), buffer.GetSize()), 0600);
}

}  // namespace platform
