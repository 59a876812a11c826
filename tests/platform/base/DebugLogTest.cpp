#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/DebugLog.h"

using platform::DebugLog;
using platform::LogCapture;

namespace {

// A log file in a folder of its own; the terminal is standard error, captured.
class DebugLogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = ::testing::TempDir() + "debuglog-" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        path = folder + "/orvanta.log";
        std::string error;
        ASSERT_TRUE(DebugLog::openFile(path, error)) << error;
    }
    void TearDown() override
    {
        DebugLog::closeFile();
        DebugLog::setTerminalPriority(DebugLog::Priority::Info);
        DebugLog::setMinimumPriority(DebugLog::Priority::Debug);
        std::filesystem::remove_all(folder);
    }
    std::string file() const
    {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    // The file's lines without their stamp and priority.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        std::istringstream lines(file());
        std::string line;
        while (std::getline(lines, line)) {
            const size_t at = line.find("] ");
            out.push_back(at == std::string::npos ? line : line.substr(at + 2));
        }
        return out;
    }

    std::string folder;
    std::string path;
};

}  // namespace

// With a file, every line goes there; the terminal keeps info and up, or all with --verbose.
TEST_F(DebugLogFileTest, DebugLinesGoToTheFileAndTheTerminalKeepsWhatThePlayerNeeds)
{
    const struct {
        const char* name;
        DebugLog::Priority terminal;
        bool debugOnTerminal;
    } cases[] = {{"quiet", DebugLog::Priority::Info, false}, {"verbose", DebugLog::Priority::Debug, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLog::setTerminalPriority(c.terminal);
        ::testing::internal::CaptureStderr();
        DebugLog::debug("a debug line %s", c.name);
        DebugLog::info("an info line %s", c.name);
        DebugLog::warn("a warning %s", c.name);
        DebugLog::flushFile();
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(terminal.find("a debug line") != std::string::npos, c.debugOnTerminal) << terminal;
        EXPECT_NE(terminal.find(std::string("[info] an info line ") + c.name), std::string::npos) << terminal;
        EXPECT_NE(terminal.find(std::string("[warn] a warning ") + c.name), std::string::npos) << terminal;
        const std::string logged = file();
        for (const std::string line : {"[debug] a debug line ", "[info] an info line ", "[warn] a warning "})
            EXPECT_NE(logged.find(line + c.name), std::string::npos) << logged;
    }
}

// Lines from several threads all reach the file, each whole; closing writes what waited.
TEST_F(DebugLogFileTest, LinesFromManyThreadsAreAllWrittenWhole)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                DebugLog::debug("thread %d line %d end", t, i);
        });
    for (auto& thread : threads)
        thread.join();
    DebugLog::closeFile();
    std::istringstream lines(file());
    std::string line;
    size_t whole = 0;
    int next[4] = {0, 0, 0, 0};
    while (std::getline(lines, line)) {
        whole += line.find("[debug] thread ") != std::string::npos && line.size() > 4 &&
                 line.compare(line.size() - 4, 4, " end") == 0;
        int t = -1;
        int i = -1;
        if (std::sscanf(line.c_str() + std::min(line.size(), line.find("thread ")), "thread %d line %d", &t, &i) == 2 &&
            t >= 0 && t < 4) {
            EXPECT_EQ(i, next[t]) << "thread " << t << " out of order";  // each thread's lines keep their order
            next[t] = i + 1;
        }
    }
    EXPECT_EQ(whole, 2000u);
}

namespace {

std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

// The writer formats what the caller copied: every conversion the code uses, and the odd ones.
TEST_F(DebugLogFileTest, TheWriterFormatsEachLineAsPrintfWould)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    const char unterminated[4] = {'a', 'b', 'c', 'd'};  // no end: only the precision bounds it
    const char* none = nullptr;
#define LOG_CASE(...) {#__VA_ARGS__, [&] { DebugLog::debug(__VA_ARGS__); }, printed(__VA_ARGS__)}
    const struct {
        const char* call;
        std::function<void()> log;
        std::string expected;
    } cases[] = {
        LOG_CASE("plain text, no conversion"),
        LOG_CASE("%s and %s", "one", "two"),
        LOG_CASE("%d %i %u %x %X %o", -7, 42, 3000000000u, 255u, 255u, 8u),
        LOG_CASE("%zu %zd %ld %lu %lld %llu", size_t(1) << 40, ssize_t(-5), -1234567890123L, 18446744073709551615UL,
                 -9223372036854775807LL, 18446744073709551615ULL),
        LOG_CASE("%hhd %hd %hhu %jd %td", 300, 70000, 511, intmax_t(-1) << 40, ptrdiff_t(-3)),
        LOG_CASE("%f %.3f %.0f %g %e %10.2f|%-8.1f|", 1.5, 2.0 / 3, 2.5, 1e-7, 12345.678, 3.14159, -2.5),
        LOG_CASE("%Lf", 1.25L),
        LOG_CASE("%c%c%c 100%% done", 'o', 'k', '!'),
        LOG_CASE("[%5s][%-5s][%05d][%+d][% d][%#x]", "ab", "cd", 42, 7, 7, 255u),
        LOG_CASE("[%*d][%-*s][%.*s][%*.*f]", 6, 12, 4, "ab", 2, "xyzzy", 8, 2, 3.14159),
        LOG_CASE("%.2s|%.*s", unterminated, 3, unterminated),
        LOG_CASE("%p", static_cast<const void*>(unterminated)),
        LOG_CASE("%s", none),
        LOG_CASE("%s %d %s %.1f %zu %s %c %lld %s", "a", 1, "b", 2.5, size_t(3), "c", 'd', 4LL, "e"),
        LOG_CASE("%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %s", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                 15, 16, "more than a record keeps"),
    };
#undef LOG_CASE
    for (const auto& c : cases)
        c.log();
    DebugLog::flushFile();
    const std::vector<std::string> lines = texts();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].call);
        EXPECT_EQ(lines[i], cases[i].expected);
    }
}

// The caller copies a text's bytes: storage freed and reused before the writer runs changes nothing.
TEST_F(DebugLogFileTest, ATextFreedRightAfterTheCallIsLoggedAsItWas)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    DebugLog::holdWriter(true);
    for (int i = 0; i < 50; ++i) {
        auto text = std::make_unique<std::string>("room " + std::to_string(i) + std::string(40, 'x'));
        DebugLog::debug("joined %s", text->c_str());
        std::fill(text->begin(), text->end(), '#');  // the same storage, overwritten, then freed
        text.reset();
        const std::string reuse(47, '@');
        (void)reuse;
    }
    DebugLog::holdWriter(false);
    DebugLog::flushFile();
    const std::vector<std::string> lines = texts();
    ASSERT_EQ(lines.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)], "joined room " + std::to_string(i) + std::string(40, 'x'));
}

// flushFile returns with every line so far written; lines after it follow in order.
TEST_F(DebugLogFileTest, FlushWritesEverythingSoFarAndOrderHolds)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    std::vector<std::string> expected;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i <= round; ++i) {
            DebugLog::debug("round %d line %d", round, i);
            expected.push_back("round " + std::to_string(round) + " line " + std::to_string(i));
        }
        DebugLog::flushFile();
        EXPECT_EQ(texts(), expected);
    }
}

// closeFile, at exit too, writes what still waits even if the writer never had its turn.
TEST_F(DebugLogFileTest, ClosingWritesTheLinesThatWait)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    DebugLog::holdWriter(true);
    DebugLog::debug("first %d", 1);
    DebugLog::info("second %s", "waits");
    std::thread([] { DebugLog::warn("from a thread that has ended"); }).join();
    DebugLog::closeFile();
    EXPECT_EQ(texts(), (std::vector<std::string>{"first 1", "second waits", "from a thread that has ended"}));
    DebugLog::debug("after closing: the terminal");  // no file: must not wait on a writer
}

// Closing and opening the file while threads log: each line reaches the file or, with no file, the
// terminal; none is lost or written twice, and no caller touches a writer that is gone.
TEST_F(DebugLogFileTest, LinesLoggedWhileTheFileClosesAndReopensAreNeitherLostNorDoubled)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    ::testing::internal::CaptureStderr();
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([t, &go] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 3000; ++i)
                DebugLog::debug("churn %d %d", t, i);
        });
    go = true;
    std::string error;
    for (int round = 0; round < 20; ++round) {
        DebugLog::closeFile();
        ASSERT_TRUE(DebugLog::openFile(path, error)) << error;
    }
    for (auto& thread : threads)
        thread.join();
    DebugLog::closeFile();
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    std::vector<int> seen(6000, 0);
    auto count = [&](const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            int t = -1;
            int i = -1;
            const size_t at = line.find("churn ");
            if (at != std::string::npos && std::sscanf(line.c_str() + at, "churn %d %d", &t, &i) == 2 && t >= 0 && t < 2 &&
                i >= 0 && i < 3000)
                ++seen[static_cast<size_t>(t * 3000 + i)];
        }
    };
    count(file());
    count(terminal);
    for (size_t k = 0; k < seen.size(); ++k)
        ASSERT_EQ(seen[k], 1) << "thread " << k / 3000 << " line " << k % 3000;
}

// A full buffer drops lines and says how many, before the next line that fits; never grows.
TEST_F(DebugLogFileTest, AFullBufferDropsLinesAndCountsThem)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    DebugLog::setThreadBufferBytes(4096);
    DebugLog::holdWriter(true);
    constexpr int kFlood = 2000;  // a few bytes a line: several times what the buffer holds
    std::promise<void> filled;
    std::promise<void> drained;
    std::thread flood([&] {
        for (int i = 0; i < kFlood; ++i)
            DebugLog::debug("flood %d", i);
        filled.set_value();
        drained.get_future().wait();
        DebugLog::debug("after the flood");
    });
    filled.get_future().wait();
    DebugLog::holdWriter(false);
    DebugLog::flushFile();
    drained.set_value();
    flood.join();
    DebugLog::setThreadBufferBytes(size_t(1) << 20);
    DebugLog::flushFile();

    const std::vector<std::string> lines = texts();
    ASSERT_GE(lines.size(), 3u);
    size_t kept = 0;
    while (kept < lines.size() && lines[kept] == "flood " + std::to_string(kept))
        ++kept;
    EXPECT_GT(kept, 10u);
    EXPECT_LT(kept, static_cast<size_t>(kFlood));
    ASSERT_EQ(lines.size(), kept + 2) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[kept], "DebugLog: " + std::to_string(kFlood - static_cast<int>(kept)) + " lines dropped: they came faster than the log is written");
    EXPECT_EQ(lines[kept + 1], "after the flood");
}

// A line longer than a whole buffer is written directly, in its place among the thread's lines;
// a long one that fits goes the usual way.
TEST_F(DebugLogFileTest, LongLinesAreWrittenWholeAndInOrder)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    DebugLog::setThreadBufferBytes(4096);
    const std::string fits(1500, 'f');
    const std::string huge(20000, 'h');
    std::thread([&] {
        DebugLog::debug("before");
        DebugLog::debug("fits %s", fits.c_str());
        DebugLog::debug("huge %s end", huge.c_str());
        DebugLog::debug("after");
    }).join();
    DebugLog::setThreadBufferBytes(size_t(1) << 20);
    DebugLog::flushFile();
    EXPECT_EQ(texts(), (std::vector<std::string>{"before", "fits " + fits, "huge " + huge + " end", "after"}));
}

// A record that starts near the end of a thread's buffer runs on past it and is read back whole,
// wherever the end falls: texts of every length up to past a one-byte length, the writer draining
// as the thread goes on.
TEST_F(DebugLogFileTest, RecordsRunningPastTheBuffersEndAreReadWhole)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    DebugLog::setThreadBufferBytes(1024);
    std::vector<std::string> expected;
    std::thread([&] {
        for (int i = 0; i < 600; ++i) {
            const std::string text(static_cast<size_t>(i * 37 % 400), static_cast<char>('a' + i % 26));
            DebugLog::debug("line %d %s %u end", i, text.c_str(), static_cast<unsigned>(i * 7));
            expected.push_back("line " + std::to_string(i) + " " + text + " " + std::to_string(i * 7) + " end");
            if (i % 2)
                DebugLog::flushFile();  // the buffer never fills, so no line is dropped
        }
    }).join();
    DebugLog::setThreadBufferBytes(size_t(1) << 20);
    DebugLog::flushFile();
    EXPECT_EQ(texts(), expected);
}

// Lines logged before a sink is set reach the file; the sink takes those after, formatted at once.
TEST_F(DebugLogFileTest, ASinkTakesOverFromTheFileWithoutLosingEarlierLines)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    DebugLog::debug("to the file %d", 1);
    {
        LogCapture log;
        DebugLog::debug("to the sink %d", 2);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"to the sink 2"});
    }
    DebugLog::debug("to the file %d", 3);
    DebugLog::flushFile();
    EXPECT_EQ(texts(), (std::vector<std::string>{"to the file 1", "to the file 3"}));
}

// Server texts go through the writer too: their control bytes are escaped there.
TEST_F(DebugLogFileTest, TheFileEscapesControlBytesOfArguments)
{
    DebugLog::setTerminalPriority(DebugLog::Priority::Error);
    DebugLog::debug("got %s|%c", "a\nb\r\x1B", '\n');
    DebugLog::flushFile();
    const std::string logged = file();
    EXPECT_EQ(texts(), std::vector<std::string>{"got a\\nb\\x0D\\x1B|\\n"});
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
}

// A priority under the minimum is not taken by anyone, so it is never formatted.
TEST(DebugLog, APriorityUnderTheMinimumIsNotEnabled)
{
    platform::LogCapture log;
    DebugLog::setMinimumPriority(DebugLog::Priority::Warn);
    EXPECT_FALSE(DebugLog::enabled(DebugLog::Priority::Info));
    EXPECT_TRUE(DebugLog::enabled(DebugLog::Priority::Error));
    DebugLog::info("not taken");
    DebugLog::error("taken");
    DebugLog::setMinimumPriority(DebugLog::Priority::Debug);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"taken"});
}

TEST(DebugLog, AFileThatCannotBeOpenedSaysWhy)
{
    std::string error;
    EXPECT_FALSE(DebugLog::openFile("/nonexistent-folder/orvanta.log", error));
    EXPECT_NE(error.find("/nonexistent-folder/orvanta.log"), std::string::npos) << error;
}

TEST(DebugLog, OutsideTextsHaveTheirControlBytesEscaped)
{
    const struct { const char* why; std::string text; std::string logged; } cases[] = {
        {"plain", "client_joinroom", "got client_joinroom"},
        {"newline", "a\nb", "got a\\nb"},
        {"carriage return and tab", "a\r\tb", "got a\\x0D\\x09b"},
        {"escape and delete", "\x1B[1m\x7F", "got \\x1B[1m\\x7F"},
        {"UTF-8 kept", "Bàn 7", "got Bàn 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LogCapture log;
        DebugLog::warn("got %s", c.text.c_str());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.logged);
    }
    LogCapture log;
    const std::string wide(2000, '\n');  // past the small buffer
    DebugLog::warn("%s", wide.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].size(), 4000u);
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
}
