#include "platform/view/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using platform::Utf8;

namespace {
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
        // The tables' budgets: seats 9 or 10 bytes, chat senders 12.
        {"short enough", "Lan", 9, "Lan"},
        {"exactly the limit", "abcdefghi", 9, "abcdefghi"},
        {"plain cut", "abcdefghijk", 9, "abcdefghi"},
        {"three-byte letter across the limit", "Nguyễn Văn", 9, "Nguyễn "},  // "ễ" is 3 bytes
        {"letter ending at the limit", "Trần Thị Hà", 9, "Trần Th"},
        {"two-byte letter across the limit", "abcdefghă", 9, "abcdefgh"},
        {"chat limit", "Phạm Đức Thắng", 12, "Phạm Đứ"},  // "ứ" ends at byte 12
        {"seat limit inside a letter", "Trần Thống", 10, "Trần Th"},  // "ố" spans bytes 10..12
        {"one byte short of a letter", "Trần Thống", 11, "Trần Th"},
        {"a letter ending on the limit", "Trần Thống", 12, "Trần Thố"},
        {"two-byte letters only", "ĐĐĐĐĐĐ", 11, "ĐĐĐĐĐ"},
        {"four bytes across", "abcdefg\xF0\x9F\x98\x80", 9, "abcdefg"},
        {"a letter that does not fit at all", "ễ", 2, ""},
        {"limit zero", "abc", 0, ""},
        {"stray continuation bytes", std::string(12, '\x80'), 9, ""},
        {"lead byte without its tail", "abcdefgh\xE1xyz", 9, "abcdefgh"},
        {"tail cut by the end of the name", "abcdefgh\xF0\x9F\x98", 9, "abcdefgh"},
        {"overlong pair at the limit", "abcdefgh\xC0\xAFz", 9, "abcdefgh"},
        {"surrogate across the limit", "abcdef\xED\xA0\x80z", 9, "abcdef"},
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
    EXPECT_EQ(Utf8::cutWithEllipsis("abcdefghij", 10, 8), "abcdefghij");
    EXPECT_EQ(Utf8::cutWithEllipsis("abcdefghijk", 10, 8), "abcdefgh...");
    EXPECT_EQ(Utf8::cutWithEllipsis("Lê Thị Hồng", 10, 8), "Lê Th...") << "ị takes bytes 7 to 9";
}

TEST(Utf8Cut, DroppingAPrefixNeverStartsInsideACharacter)
{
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

TEST(Utf8Cut, NeverSplitsWhatTheLabelsShowAsOneCharacter)
{
    // Every limit over names mixing letters of each length with malformed bytes: the cut fits,
    // is a prefix, reads as the leading characters of the whole name, ends on a whole character,
    // and no longer prefix within the limit would end on one.
    const std::string names[] = {
        "Nguyễn Thị Ánh Tuyết",
        "a\xC3\xA9\xE1\xBB\x85\xF0\x9F\x98\x80z",
        "\xE1\xBB\xF0\x9F\x80\x80\xC3",
        "\xF4\x90\x80\x80\xE0\x80\x80\xED\xBF\xBF\xF5\xFF\xC2\xA0",
    };
    const auto endsWhole = [](const std::string& text, const std::u32string& whole) {
        const std::u32string shown = Utf8::decode(text);
        return !shown.empty() && shown.back() != Utf8::kReplacement && whole.compare(0, shown.size(), shown) == 0;
    };
    for (const std::string& name : names) {
        const std::u32string whole = Utf8::decode(name);
        for (size_t max = 0; max <= name.size() + 1; ++max) {
            SCOPED_TRACE(hex(name) + "/ " + std::to_string(max));
            const std::string cut = Utf8::cut(name, max);
            ASSERT_LE(cut.size(), max);
            ASSERT_EQ(name.compare(0, cut.size(), cut), 0);
            const std::u32string shown = Utf8::decode(cut);
            ASSERT_EQ(whole.compare(0, shown.size(), shown), 0);
            if (cut.size() == name.size())
                continue;
            EXPECT_TRUE(cut.empty() || endsWhole(cut, whole)) << "no stray byte last";
            for (size_t longer = cut.size() + 1; longer <= std::min(max, name.size()); ++longer)
                EXPECT_FALSE(endsWhole(name.substr(0, longer), whole)) << longer;
        }
    }
}
