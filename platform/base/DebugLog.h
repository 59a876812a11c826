#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The platform log: one printf-style line per event. Outside text goes in as an argument,
// never as the format, and nothing is formatted for a priority no one takes.
//
// Without a log file every line goes to standard error, at once. With one (openFile) every line
// goes to the file, and the calling thread neither formats nor locks: it copies the line's
// arguments into a buffer of its own, and the file's writer thread formats and writes them. Only
// lines at or above the terminal priority (info, by default) go to standard error too, at once.
// A sink (tests) takes every line in place of both, formatted at once.
//
// A thread's buffer is bounded: a line that finds it full is dropped, and the next line that fits
// is preceded by one warning that says how many were. A line longer than half the buffer waits
// for the writer and is written directly.
class DebugLog {
public:
    enum class Priority { Debug, Info, Warn, Error };
    using Sink = std::function<void(Priority, const std::string&)>;

    static void print(Priority priority, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static bool enabled(Priority priority);  // a line of this priority goes somewhere

    static void setSink(Sink sink);          // none restores the file and standard error
    static void setMinimumPriority(Priority priority);
    static const char* name(Priority priority);

    // --- the log file: appended to; false with error when it cannot be opened
    static bool openFile(const std::string& path, std::string& error);
    static void closeFile();                 // writes what waits, then closes; also at exit
    static void flushFile();                 // returns once every line so far is written
    static void setTerminalPriority(Priority priority);  // with a file: the least that still goes to standard error

    // --- tests
    static void setThreadBufferBytes(size_t bytes);  // for threads that first log after this; a power of two, 256 B to 1 GiB
    static void holdWriter(bool hold);               // lines wait in their buffers; flushFile would wait too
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
