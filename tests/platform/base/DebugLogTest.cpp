#include "platform/base/DebugLog.h"

#include <gtest/gtest.h>

using platform::DebugLog;
using platform::LogCapture;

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
