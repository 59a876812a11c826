#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Where the desktop stand-ins put what a phone would send (an SMS, a purchase):
// one JSON line per message, {"method":..., "text":...}, in a file of mode 0600.
class DeviceOutbox {
public:
    explicit DeviceOutbox(std::string path) : m_path(std::move(path)) {}

    bool append(const std::string& method, const std::string& text);  // any thread
    const std::string& path() const { return m_path; }
    static std::vector<std::pair<std::string, std::string>> readAll(const std::string& path);  // tests

private:
    std::mutex m_mutex;
    std::string m_path;
};

}  // namespace platform
