#include "platform/base/DebugLog.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// The file's writer: lines wait in a queue that a thread of its own drains.
class LogFile {
public:
    LogFile(std::FILE* file) : m_file(file), m_thread([this] { run(); }) {}
    ~LogFile()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
        std::fclose(m_file);
    }

    void push(std::string line)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(line));
            ++m_pushed;
        }
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const uint64_t target = m_pushed;
        m_done.wait(lock, [&] { return m_written >= target; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            std::deque<std::string> batch;
            batch.swap(m_queue);
            lock.unlock();
            for (const std::string& line : batch)
                std::fputs(line.c_str(), m_file);
            std::fflush(m_file);
            lock.lock();
            m_written += batch.size();
            m_done.notify_all();
            if (m_stop && m_queue.empty())
                return;
        }
    }

    std::FILE* m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::string> m_queue;
    uint64_t m_pushed = 0;
    uint64_t m_written = 0;
    bool m_stop = false;
    std::thread m_thread;
};

struct LogState {
    std::mutex mutex;  // worker threads log too
    DebugLog::Sink sink;
    std::atomic<int> minimum{static_cast<int>(DebugLog::Priority::Debug)};
    DebugLog::Priority terminal = DebugLog::Priority::Info;
    std::unique_ptr<LogFile> file;
};

LogState& state()
{
    static LogState s;
    return s;
}

std::string stamp()
{
    char text[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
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
    LogState& s = state();
    if (static_cast<int>(priority) < s.minimum.load(std::memory_order_relaxed))
        return;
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

    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.sink) {
        s.sink(priority, line);
        return;
    }
    if (s.file)
        s.file->push(stamp() + " [" + DebugLog::name(priority) + "] " + line + "\n");
    if (!s.file || priority >= s.terminal)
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

void DebugLog::info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(Priority::Info, format, args);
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

void DebugLog::setMinimumPriority(Priority priority) { state().minimum = static_cast<int>(priority); }

bool DebugLog::enabled(Priority priority) { return static_cast<int>(priority) >= state().minimum.load(std::memory_order_relaxed); }

bool DebugLog::openFile(const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        error = "cannot write the log " + path + ": " + std::strerror(errno);
        return false;
    }
    auto writer = std::make_unique<LogFile>(file);
    LogState& s = state();
    std::unique_ptr<LogFile> old;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        old = std::move(s.file);
        s.file = std::move(writer);
    }
    return true;  // the old writer, if any, finishes outside the lock
}

void DebugLog::closeFile()
{
    LogState& s = state();
    std::unique_ptr<LogFile> old;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        old = std::move(s.file);
    }
}

void DebugLog::flushFile()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);  // no line is queued meanwhile
    if (s.file)
        s.file->flush();
}

void DebugLog::setTerminalPriority(Priority priority)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.terminal = priority;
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
