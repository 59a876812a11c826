/*
 * Checks how text is measured, broken into lines and placed, with numbers that can be worked out
 * by hand. A label lays itself out from its string, font size, box and line limit, and takes
 * character widths and line heights from metrics that can be replaced at run time. The tests
 * compare the resulting lines, origins and sizes, first with the default metrics and at the end
 * with a set of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/TestHost.h"
#include "platform/view/BitmapText.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMetrics.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

// The default metrics: size 20 gives 10 units a character and lines 24 high.
std::vector<std::string> linesOf(const TextLabel* label)
{
    std::vector<std::string> out;
    for (const auto& line : label->getLayout().lines())
        out.push_back(line.text);
    return out;
}

}  // namespace

TEST(TextLabel, WrapsAtSpacesAtTheBoxWidthElseAtTheMaximumLineWidth)
{
    TestHost host;
    // At size 20, "aa bb" is 5 characters or 50 wide and fits in 55; with " cc" it would be 80, so
    // "cc" moves down. A box width becomes the label's width, even when a word is longer, while a
    // maximum leaves it at the longest line, here 50. Height is 24 a line.
    const struct {
        const char* why;
        const char* text;
        float boxWidth, maxLineWidth;
        std::vector<std::string> lines;
        Extent2 size;
    } cases[] = {
        {"no width: one line", "aa bb cc", 0, 0, {"aa bb cc"}, {80, 24}},
        {"box width", "aa bb cc", 55, 0, {"aa bb", "cc"}, {55, 48}},
        {"maximum line width", "aa bb cc", 0, 55, {"aa bb", "cc"}, {50, 48}},
        {"box width wins over the maximum", "aa bb cc", 55, 25, {"aa bb", "cc"}, {55, 48}},
        {"a long word keeps its own line", "a verylongword b", 50, 0, {"a", "verylongword", "b"}, {50, 72}},
        {"newline breaks", "aa\nbb cc", 0, 0, {"aa", "bb cc"}, {50, 48}},
        {"fits exactly", "aa bb", 50, 0, {"aa bb"}, {50, 24}},
        {"empty", "", 0, 0, {}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TextLabel* label = TextLabel::create(c.text, "Arial Rounded MT Bold", 20);
        label->setMaxLineWidth(c.maxLineWidth);
        // A height of 0 lets the label grow with its lines.
        label->setDimensions(c.boxWidth, 0);
        EXPECT_EQ(linesOf(label), c.lines);
        EXPECT_EQ(label->getContentSize(), c.size);
    }

    // A box of 30 holds three characters, so a word with no spaces is cut after each third one.
    TextLabel* anywhere = TextLabel::create("abcdefg", "", 20, {30, 0});
    anywhere->setLineBreakWithoutSpace(true);
    EXPECT_EQ(linesOf(anywhere), (std::vector<std::string>{"abc", "def", "g"}));
    anywhere->setString("aa bbbbbbb c");  // words that fit still break at spaces
    // The long word starts on a new line and is cut by threes; its last "b" leaves room for the
    // space and the "c".
    EXPECT_EQ(linesOf(anywhere), (std::vector<std::string>{"aa", "bbb", "bbb", "b c"}));
}

TEST(TextLabel, AlignsLinesInItsBox)
{
    TestHost host;
    // Two lines take 48 of the 100 high box, leaving 52. From the top the first origin is 100 - 24
    // = 76; centred, half the rest puts the last line at 26; at the bottom it is 0. The line "c"
    // is 10 wide, so it starts at 45 when centred and at 90 on the right.
    const struct { HAlign h; VAlign v; std::vector<Point2> origins; } cases[] = {
        {HAlign::Left, VAlign::Top, {{0, 76}, {0, 52}}},
        {HAlign::Center, VAlign::Center, {{0, 50}, {45, 26}}},
        {HAlign::Right, VAlign::Bottom, {{0, 24}, {90, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        TextLabel* label = TextLabel::create("aaaaa bbbb c", "", 20, {100, 100}, c.h, c.v);
        // Stops the test here if the count is wrong, because the loop indexes two lines.
        ASSERT_EQ(label->getLineCount(), 2u);  // "aaaaa bbbb" (100) and "c"
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(label->getLayout().lines()[i].origin, c.origins[i]);
    }
}

TEST(TextLabel, MeasuresInvalidUtf8AsOneReplacementPerByte)
{
    TestHost host;
    // The literal for the stray byte is split because "b" is a hex digit and would be read as part
    // of the escape. A broken sequence counts each of its bytes: "ab" and two bytes make 4.
    const struct { const char* why; std::string text; size_t chars; } cases[] = {
        {"plain", "abc", 3},
        {"Vietnamese", "Tiến lên", 8},
        {"a stray continuation byte", "a\x80" "b", 3},
        {"a sequence cut by the end", "ab\xE1\xBA", 4},
        {"an overlong slash", "\xC0\xAF", 2},
        {"a surrogate", "\xED\xA0\x80", 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Utf8::length(c.text), c.chars);
        TextLabel* label = TextLabel::create(c.text, "", 20);
        EXPECT_EQ(label->getContentSize().width, 10.0f * static_cast<float>(c.chars));
        EXPECT_EQ(Utf8::length(Utf8::sanitize(c.text)), c.chars);  // what a renderer gets is valid and as long
    }
}

TEST(TextLabel, ReadsSizesFromTheInstalledMetrics)
{
    TestHost host;
    // Gives each character the full font size as width, and each line the font size as height, so
    // results differ clearly from the default.
    struct Wide : TextMetrics {
        float lineWidth(std::u32string_view line, const std::string&, float size) const override
        {
            return static_cast<float>(line.size()) * size;
        }
        float lineHeight(const std::string&, float size) const override { return size; }
    };
    TextLabel* before = TextLabel::create("aa bb", "", 10);
    // The default at size 10 is 5 a character and 12 a line, so five characters give 25 by 12.
    EXPECT_EQ(before->getContentSize(), (Extent2{25, 12}));
    TextMetrics::install(std::make_shared<Wide>());
    TextLabel* after = TextLabel::create("aa bb", "", 10, {30, 0});
    // Now the text would be 50 wide, so the box of 30 breaks it into two lines of 10.
    EXPECT_EQ(after->getContentSize(), (Extent2{30, 20}));
    // A label made under the old metrics is measured again with the new ones on request: 5 times
    // 10 is 50.
    before->relayout();
    EXPECT_EQ(before->getContentSize(), (Extent2{50, 10}));
    TextWidget* widget = TextWidget::create("ID: 42", "", 10);
    // Six characters at 10 each; the widget reads the same installed metrics as the label.
    EXPECT_EQ(widget->getContentSize().width, 60.0f);  // a bubble sized textW + 40 reads this
    BitmapText* bitmap = BitmapText::create("1.000", "BINH_Resource/NoSuchFont.fnt");
    EXPECT_EQ(bitmap->getFontSize(), BitmapText::kDefaultSize);  // the file is not there
}
