/*
 * Checks that text cut to a byte limit never ends inside a valid UTF-8 character.
 */
#include "platform/room/Utf8Cut.h"

#include <gtest/gtest.h>

using platform::Utf8Cut;

TEST(Utf8Cut, CutsBackToTheLastWholeCharacter)
{
    // max counts bytes: "Bàn" has four, and a limit of 2 falls inside the à, so just "B" is left.
    // Continuation bytes without a lead byte have no start to go back to and are kept up to the
    // limit.
    const struct { const char* why; std::string text; size_t max; std::string kept; } cases[] = {
        {"short enough", "Lan", 5, "Lan"},
        {"exact", "Lan", 3, "Lan"},
        {"ascii", "Nguyen", 3, "Ngu"},
        {"inside a two-byte character", "Bàn", 2, "B"},          // 42 C3 A0 6E
        {"after a two-byte character", "Bàn", 3, "Bà"},
        {"inside a three-byte character", "a\xE1\xBA\xA1" "b", 3, "a"},  // ạ
        {"inside a four-byte character", "\xF0\x9F\x98\x80x", 3, ""},
        {"zero bytes", "abc", 0, ""},
        {"stray continuation run", "\x80\x80\x80\x80\x80\x80", 5, "\x80\x80\x80\x80\x80"},
        {"lone continuation at the start", "\x80\x80", 1, "\x80"},
        {"lead byte at the cut", "ab\xC3", 2, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string kept = Utf8Cut::cut(c.text, c.max);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(kept.size(), c.max);
    }
}
