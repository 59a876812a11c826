/*
 * Checks which installed face a font name resolves to, and that text is measured with those faces,
 * from single strings up to wrapped layouts. The first test asks the shared resolver, the second a
 * FontMetrics of its own, and the third goes through TextLayout, whose metrics are process-wide
 * state swapped in for an inner scope only. Widths are compared with one another rather than with
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/render/FontMetrics.h"
#include "platform/render/FontResolver.h"
#include "platform/view/TextLayout.h"
#include "tests/platform/render/GoldenImage.h"

using namespace platform;

// The weight cannot be read from the name alone: "UTM American Sans" expects the bold face
// although nothing in it says bold.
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
        // Fatal, so an empty path ends the test at this row instead of going on to the remaining
        // names.
        ASSERT_FALSE(face.path.empty()) << "fonts-dejavu-core missing: run scripts/setup";
        EXPECT_EQ(face.path, std::string("/usr/share/fonts/truetype/dejavu/") + c.file);
    }
}

TEST(FontMetrics, MeasuresWithTheDrawnFaces)
{
    const FontMetrics metrics;
    const float one = metrics.lineWidth(std::string("Tiền"), "Arial", 20);
    EXPECT_GT(one, 20);
    // 20 x 1.16 is 23.2, and the check accepts 21 to 25.
    EXPECT_NEAR(metrics.lineHeight("Arial", 20), 23.0f, 2.0f);   // DejaVu's line is about 1.16 em
    EXPECT_GT(metrics.lineWidth(std::string("Tiền"), "Arial Rounded MT Bold", 20), one) << "the bold face is wider";
    EXPECT_FLOAT_EQ(metrics.lineWidth(U"Tiền", "Arial", 20), one) << "the view's code points measure the same";
    EXPECT_NEAR(metrics.lineWidth(std::string("Tiền"), "Arial", 40), 2 * one, 2.0f);
    EXPECT_EQ(metrics.lineWidth(std::string(), "Arial", 20), 0);
    EXPECT_GT(metrics.lineWidth(std::string("x"), "Arial", 0.4f), 0) << "tiny sizes still measure";
}

TEST(FontMetrics, InstalledItLaysOutLabelsWithTheRealFaces)
{
    // A narrow letter and a wide one differ only with real faces; the default gives every letter half a size.
    TextLayout::Options o;
    o.font = "Arial";
    o.size = 20;
    // Taken before the real metrics are installed: four letters at half of 20 make 40, whatever
    // the letters are. The last check compares against this value.
    const float defaultWidth = TextLayout::layout("iiii", o).size().width;
    EXPECT_FLOAT_EQ(defaultWidth, TextLayout::layout("WWWW", o).size().width);
    {
        // Its destructor takes the metrics out again, so the closing brace matters: the check
        // after it needs the default back.
        const platform::testing::RealTextMetrics real;
        EXPECT_LT(TextLayout::layout("iiii", o).size().width, TextLayout::layout("WWWW", o).size().width);
        o.wrapWidth = 60;
        const TextLayout wrapped = TextLayout::layout("Xảy ra lỗi, bạn vui lòng", o);
        EXPECT_GT(wrapped.lines().size(), 2u);
        for (const auto& line : wrapped.lines())
            EXPECT_LE(line.width, 60.0f + 1e-3f) << line.text;
    }
    // Back to the options of the first measurement, so that only the metrics could make a
    // difference.
    o.wrapWidth = 0;
    EXPECT_FLOAT_EQ(TextLayout::layout("iiii", o).size().width, defaultWidth) << "uninstalled: the default again";
}
