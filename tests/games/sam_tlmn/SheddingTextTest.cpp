#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "games/sam_tlmn/SheddingText.h"
#include "platform/view/Utf8.h"

namespace {

std::string hex(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

}  // namespace

TEST(SheddingText, NameCutsBackToTheLastWholeCharacter)
{
    const struct { const char* why; std::string name; size_t max; std::string cut; } cases[] = {
        {"short enough", "Lan", 9, "Lan"},
        {"exactly the limit", "abcdefghi", 9, "abcdefghi"},
        {"plain cut", "abcdefghijk", 9, "abcdefghi"},
        {"three-byte letter across the limit", "Nguyễn Văn", 9, "Nguyễn "},  // "ễ" is 3 bytes
        {"letter ending at the limit", "Trần Thị Hà", 9, "Trần Th"},
        {"two-byte letter across the limit", "abcdefghă", 9, "abcdefgh"},
        {"chat limit", "Phạm Đức Thắng", 12, "Phạm Đứ"},  // "ứ" ends at byte 12
        {"four bytes across", "abcdefg\xF0\x9F\x98\x80", 9, "abcdefg"},
        {"nothing fits", "ễ", 2, ""},
        {"limit zero", "abc", 0, ""},
        // Unvalidated bytes: each one that starts nothing well-formed is a character of its own.
        {"stray continuation bytes", std::string(12, '\x80'), 9, std::string(9, '\x80')},
        {"lead byte without its tail", "abcdefgh\xE1xyz", 9, "abcdefgh\xE1"},
        {"tail cut by the end of the name", "abcdefgh\xF0\x9F\x98", 9, "abcdefgh\xF0"},
        {"overlong pair", "abcdefgh\xC0\xAFz", 9, "abcdefgh\xC0"},
        {"surrogate", "abcdef\xED\xA0\x80z", 9, "abcdef\xED\xA0\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(hex(SheddingText::cutName(c.name, c.max)), hex(c.cut));
    }
}

TEST(SheddingText, NameCutNeverSplitsWhatTheLabelsShowAsOneCharacter)
{
    // Every limit over names mixing letters of each length with malformed bytes: the cut fits,
    // is a prefix, reads as the leading characters of the whole name, and leaves out no room for
    // one more.
    const std::string names[] = {
        "Nguyễn Thị Ánh Tuyết",
        "a\xC3\xA9\xE1\xBB\x85\xF0\x9F\x98\x80z",
        "\xE1\xBB\xF0\x9F\x80\x80\xC3",
        "\xF4\x90\x80\x80\xE0\x80\x80\xED\xBF\xBF\xF5\xFF\xC2\xA0",
    };
    for (const std::string& name : names) {
        const std::u32string whole = platform::Utf8::decode(name);
        for (size_t max = 0; max <= name.size() + 1; ++max) {
            SCOPED_TRACE(hex(name) + "/ " + std::to_string(max));
            const std::string cut = SheddingText::cutName(name, max);
            ASSERT_LE(cut.size(), max);
            ASSERT_EQ(name.compare(0, cut.size(), cut), 0);
            const std::u32string shown = platform::Utf8::decode(cut);
            ASSERT_EQ(whole.compare(0, shown.size(), shown), 0);
            EXPECT_TRUE(cut.size() == name.size() || max < cut.size() + 4);  // no character is longer
        }
    }
}
