#include "platform/base/DebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

struct LogState {
    std::mutex mutex;  // worker threads log too
    DebugLog::Sink sink;
    DebugLog::Priority minimum = DebugLog::Priority::Debug;
};

LogState& state()
{
    static LogState s;
    return s;
}

void emit(DebugLog::Priority priority, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// Lines carry server-chosen texts: a newline inside one must not start a forged line.
std::string escapeControls(const std::string& line)
{
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\n') {
            out += "\\n";
        } else if (b < 0x20 || b == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            out += code;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void emit(DebugLog::Priority priority, const char* format, va_list args)
{
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    std::string line;
    if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    line = escapeControls(line);

    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (priority < s.minimum)
        return;
    if (s.sink)
        s.sink(priority, line);
    else
        std::fprintf(stderr, "[%s] %s\n", DebugLog::name(priority), line.c_str());
}

}  // namespace

void DebugLog::print(Priority priority, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(priority, format, args);
    va_end(args);
}

void DebugLog::debug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(Priority::Debug, format, args);
    va_end(args);
}

void DebugLog::warn(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(Priority::Warn, format, args);
    va_end(args);
}

void DebugLog::error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(Priority::Error, format, args);
    va_end(args);
}

void DebugLog::setSink(Sink sink)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void DebugLog::setMinimumPriority(Priority priority)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.minimum = priority;
}

const char* DebugLog::name(Priority priority)
{
    switch (priority) {
    case Priority::Debug: return "debug";
    case Priority::Info: return "info";
    case Priority::Warn: return "warn";
    case Priority::Error: return "error";
    }
    return "?";
}

LogCapture::LogCapture()
{
    DebugLog::setSink([this](DebugLog::Priority, const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() { DebugLog::setSink(nullptr); }

bool LogCapture::contains(const std::string& fragment) const
{
    for (const auto& line : m_lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::hasLine(const std::string& line) const
{
    for (const auto& l : m_lines)
        if (l == line)
            return true;
    return false;
}

}  // namespace platform
