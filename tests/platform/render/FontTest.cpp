#include <gtest/gtest.h>

#include <map>

#include "platform/render/FontMetrics.h"
#include "platform/render/FontResolver.h"
#include "platform/render/CanvasTextLayout.h"

using namespace platform;

TEST(FontResolver, EveryFamilyTheScreensNameGetsAFaceOfTheInstalledSet)
{
    const struct { const char* name; const char* file; } cases[] = {
        {"", "DejaVuSans.ttf"},                          // the system font
        {"Arial", "DejaVuSans.ttf"},
        {"Helvertica", "DejaVuSans.ttf"},
        {"Arial Rounded MT Bold", "DejaVuSans-Bold.ttf"},
        {"UTM American Sans", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans", "DejaVuSans.ttf"},
        {"DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {"DejaVu Serif", "DejaVuSerif.ttf"},
        {"Marker Felt", "DejaVuSans.ttf"},              // unknown: the fallback, not fontconfig's guess
        {"fonts/Marker Felt.ttf", "DejaVuSans.ttf"},    // a face file we do not ship
        {"DejaVu Sans Condensed", "DejaVuSans.ttf"},    // fonts-dejavu-extra is not in the set
        {"DejaVu Sans Light", "DejaVuSans.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FontResolver::Face& face = FontResolver::instance().resolve(c.name);
        ASSERT_FALSE(face.path.empty()) << "fonts-dejavu-core missing: run scripts/setup";
        EXPECT_EQ(face.path, std::string("/usr/share/fonts/truetype/dejavu/") + c.file);
    }
}

TEST(FontMetrics, MeasuresWithTheDrawnFaces)
{
    const FontMetrics metrics;
    const TextExtent one = metrics.measure("Tiền", "Arial", 20);
    EXPECT_GT(one.width, 20);
    EXPECT_FLOAT_EQ(one.height, metrics.lineHeight("Arial", 20));
    EXPECT_NEAR(metrics.lineHeight("Arial", 20), 23.0f, 2.0f);   // DejaVu's line is about 1.16 em

    const TextExtent bold = metrics.measure("Tiền", "Arial Rounded MT Bold", 20);
    EXPECT_GT(bold.width, one.width) << "the bold face is wider";

    const TextExtent two = metrics.measure("Tiền\nCấp: 12", "Arial", 20);
    EXPECT_FLOAT_EQ(two.height, 2 * one.height);
    EXPECT_FLOAT_EQ(two.width, metrics.measure("Cấp: 12", "Arial", 20).width) << "the widest line";

    EXPECT_NEAR(metrics.measure("Tiền", "Arial", 40).width, 2 * one.width, 2.0f);
    const TextExtent none = metrics.measure("", "Arial", 20);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    EXPECT_GT(metrics.measure("x", "Arial", 0.4f).width, 0) << "tiny sizes still measure";
}

namespace {

// Ten units per character whatever the size, so the cases are easy to read.
class FixedMetrics : public FaceMetrics {
public:
    TextExtent measure(const std::string& text, const std::string&, float) const override
    {
        size_t letters = 0;
        for (unsigned char ch : text)
            letters += (ch & 0xC0) != 0x80;
        return {10.0f * static_cast<float>(letters), 10.0f};
    }
    float lineHeight(const std::string&, float) const override { return 10.0f; }
};

}  // namespace

TEST(CanvasTextLayout, BreaksLinesAsTheLabelAsks)
{
    const FixedMetrics metrics;
    using Lines = std::vector<std::string>;
    const struct { const char* why; const char* text; float width; LineBreak mode; Lines lines; } cases[] = {
        {"no width: only newlines", "ab cd\nef", 0, LineBreak::AtSpaces, {"ab cd", "ef"}},
        {"fits", "ab cd", 50, LineBreak::AtSpaces, {"ab cd"}},
        {"breaks at the space, which is dropped", "ab cd", 40, LineBreak::AtSpaces, {"ab", "cd"}},
        {"a long word stays whole", "abcdef gh", 30, LineBreak::AtSpaces, {"abcdef", "gh"}},
        {"anywhere", "abcdef", 40, LineBreak::Anywhere, {"abcd", "ef"}},
        {"anywhere keeps whole letters", "ạbcđẹ", 20, LineBreak::Anywhere, {"ạb", "cđ", "ẹ"}},
        {"empty lines stay", "a\n\nb", 40, LineBreak::AtSpaces, {"a", "", "b"}},
        {"empty text", "", 40, LineBreak::AtSpaces, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CanvasTextLayout::breakLines(metrics, c.text, "", 10, c.width, c.mode), c.lines);
    }
    const TextExtent block = CanvasTextLayout::blockSize(metrics, {"ab", "abcd"}, "", 10, 0);
    EXPECT_EQ(block.width, 40);
    EXPECT_EQ(block.height, 20);
    EXPECT_EQ(CanvasTextLayout::blockSize(metrics, {"ab"}, "", 10, 90).width, 90) << "a box width wins";
}
