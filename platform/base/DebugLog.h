#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The platform log: one printf-style line per event, to standard error.
// Outside text goes in as an argument, never as the format.
class DebugLog {
public:
    enum class Priority { Debug, Info, Warn, Error };
    using Sink = std::function<void(Priority, const std::string&)>;

    static void print(Priority priority, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static void setSink(Sink sink);          // none restores standard error
    static void setMinimumPriority(Priority priority);
    static const char* name(Priority priority);
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& fragment) const;   // any line holds the fragment
    bool hasLine(const std::string& line) const;         // a line equals the text exactly

private:
    std::vector<std::string> m_lines;
};

}  // namespace platform
