/*
 * Checks how names are shortened to a number of UTF-8 bytes without splitting a character, alone
 * and with "..." added. The limits count bytes, not letters, so accented names come out shorter
 * than plain ones.
 */
#include "ui/NameCut.h"

#include <gtest/gtest.h>

TEST(NameCut, CutsBackToTheLastWholeCharacter)
{
    const struct {
        const char* why;
        std::string name;
        size_t bytes;
        std::string shown;
    } cases[] = {
        {"9 ASCII bytes", "abcdefghi", 10, "abcdefghi"},
        {"10 ASCII bytes", "abcdefghij", 10, "abcdefghij"},
        {"11 ASCII bytes", "abcdefghijk", 10, "abcdefghij"},
        {"byte 10 inside a 2-byte character", "Trần Thăng", 10, "Trần Th"},          // ă: bytes 10 and 11
        {"byte 10 inside a 3-byte character", "Bảo Ngọc", 10, "Bảo Ng"},            // ọ: bytes 9 to 11
        {"a 3-byte character ending at byte 10", "Bả Ngọc", 10, "Bả Ngọ"},
        {"a 4-byte character cut", "ab\xF0\x9F\x98\x80", 5, "ab"},
        {"malformed bytes are characters of their own", "ab\xC3\xC3\xC3", 4, "ab\xC3\xC3"},
        {"a lead byte cut off at the end", "abc\xE1\xBB", 10, "abc\xE1\xBB"},
        {"nothing fits", "Ấn", 2, ""},
        {"empty", "", 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NameCut::toBytes(c.name, c.bytes), c.shown);
    }
}

TEST(NameCut, EllipsisOnlyPastTheLimit)
{
    // The first number is the longest name shown whole, the second the bytes kept before the dots.
    // Ten bytes stay whole; eleven become 8 and "...".
    EXPECT_EQ(NameCut::withEllipsis("abcdefghij", 10, 8), "abcdefghij");
    EXPECT_EQ(NameCut::withEllipsis("abcdefghijk", 10, 8), "abcdefgh...");
    EXPECT_EQ(NameCut::withEllipsis("Lê Thị Hồng", 10, 8), "Lê Th...") << "ị takes bytes 7 to 9";
}
