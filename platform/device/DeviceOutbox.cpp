/*
 * Appends messages to a file as one JSON object per line and reads such a file back into method
 * and text pairs, with the file and its format as the only link between the two.
 */
#include "platform/device/DeviceOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>

namespace platform {

bool DeviceOutbox::append(const std::string& method, const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("method");
    // The lengths are passed so that a zero byte inside a string is escaped and kept instead of
    // ending it.
    writer.String(method.data(), static_cast<rapidjson::SizeType>(method.size()));
    writer.Key("text");
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    writer.EndObject();
    const std::string line = std::string(buffer.GetString(), buffer.GetSize()) + "\n";  // escaped: one line each

    std::lock_guard<std::mutex> lock(m_mutex);
    // The mode counts only when this call creates the file; O_APPEND puts each record at the
    // current end.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return ok;
}

std::vector<std::pair<std::string, std::string>> DeviceOutbox::readAll(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> out;
    // A file that cannot be opened yields no lines, so the result is empty; a line that does not
    // parse or lacks either string is skipped.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        rapidjson::Document doc;
        doc.Parse(line.data(), line.size());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("method") || !doc["method"].IsString() ||
            !doc.HasMember("text") || !doc["text"].IsString())
            continue;
        out.emplace_back(std::string(doc["method"].GetString(), doc["method"].GetStringLength()),
                         std::string(doc["text"].GetString(), doc["text"].GetStringLength()));
    }
    return out;
}

}  // namespace platform
