/*
 * Byte-exact checks for cutting UTF-8 text without splitting a character. One table fixes the
 * prefix that cut keeps within a byte limit and makes cutLength agree with it; another covers
 * dropping a byte prefix, and a short test covers the ellipsis form. Results are compared through
 * hex, so a failing case prints its bytes even when they are not valid text.
 */
#include "platform/view/Utf8.h"

#include <gtest/gtest.h>

using platform::Utf8;

namespace {
// The loop variable is unsigned, so b >> 4 stays within 0 to 15 for bytes from 0x80 up; 0xE1
// becomes "E1 ".
std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes)
        out += std::string{digits[b >> 4], digits[b & 15], ' '};
    return out;
}
}  // namespace

TEST(Utf8Cut, EndsOnTheLastWholeCharacterNeverAStrayByte)
{
    // max counts bytes, not characters. In "Trần Thăng" the ầ takes three bytes, so "Trần Th"
    // fills 9; byte 10 would be only half of ă and is left out.
    const struct { const char* why; std::string text; size_t max; std::string kept; } cases[] = {
        {"fits", "Lan", 5, "Lan"},
        {"exact", "Lan", 3, "Lan"},
        {"ascii", "Nguyen", 3, "Ngu"},
        {"empty", "", 10, ""},
        {"zero bytes", "abc", 0, ""},
        {"inside a two-byte character", "Trần Thăng", 10, "Trần Th"},  // ă: bytes 10 and 11
        {"inside a three-byte character", "Bảo Ngọc", 10, "Bảo Ng"},   // ọ: bytes 9 to 11
        {"a three-byte character ending at the cut", "Bả Ngọc", 10, "Bả Ngọ"},
        {"inside a four-byte character", "ab\xF0\x9F\x98\x80x", 5, "ab"},
        {"nothing fits", "Ấn", 2, ""},
        {"stray continuation after a whole character", "\xE1\x80\x80\x80\x80", 4, "\xE1\x80\x80"},
        {"stray lead bytes at the cut", "ab\xC3\xC3\xC3", 4, "ab"},
        {"a run of stray bytes", "\x80\x80\x80\x80\x80\x80", 5, ""},
        {"a stray byte inside stays: it is drawn as a mark", "a\xFF" "bc", 3, "a\xFF" "b"},
        {"an overlong form is no character", "a\xC0\xAF" "b", 3, "a"},
        {"a surrogate is no character", "a\xED\xA0\x80" "b", 4, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string kept = Utf8::cut(c.text, c.max);
        EXPECT_EQ(hex(kept), hex(c.kept));
        EXPECT_EQ(Utf8::cutLength(c.text, c.max), c.kept.size());
        if (c.text.size() > c.max) {
            EXPECT_LE(kept.size(), c.max);
        }
    }
}

TEST(Utf8Cut, EllipsisOnlyPastTheLimit)
{
    // The second argument is the length that still passes whole, the third the bytes kept before
    // the dots: 11 bytes exceed 10, so 8 stay.
    EXPECT_EQ(Utf8::cutWithEllipsis("abcdefghij", 10, 8), "abcdefghij");
    EXPECT_EQ(Utf8::cutWithEllipsis("abcdefghijk", 10, 8), "abcdefgh...");
    EXPECT_EQ(Utf8::cutWithEllipsis("Lê Thị Hồng", 10, 8), "Lê Th...") << "ị takes bytes 7 to 9";
}

TEST(Utf8Cut, DroppingAPrefixNeverStartsInsideACharacter)
{
    // from is a byte offset. In the ạ case offset 3 holds a continuation byte, so the result
    // starts at offset 4, with the 7.
    const struct { const char* why; std::string text; size_t from; std::string kept; } cases[] = {
        {"ascii", "ban12", 3, "12"},
        {"shorter than the prefix", "ba", 3, ""},
        {"exactly the prefix", "ban", 3, ""},
        {"a character across the prefix's end", "b\xE1\xBA\xA1" "7", 3, "7"},  // ạ: bytes 1 to 3
        {"a character right after the prefix", "banạ", 3, "ạ"},
        {"only continuation bytes after the prefix", "ban\x80\x80", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(hex(Utf8::dropPrefix(c.text, c.from)), hex(c.kept));
    }
}
