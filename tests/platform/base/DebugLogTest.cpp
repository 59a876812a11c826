#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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
    while (std::getline(lines, line))
        whole += line.find("[debug] thread ") != std::string::npos && line.size() > 4 &&
                 line.compare(line.size() - 4, 4, " end") == 0;
    EXPECT_EQ(whole, 2000u);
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
