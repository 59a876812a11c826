/*
 * Reads a bitmap font in its text form, from parsing and measuring to drawing one glyph. One small
 * font text serves throughout: the parsing tests use it as a string, and the drawing test writes
 * it to disk beside a page image and loads it from there. Widths and drawn pixels both follow from
 * the parsed advances, offsets and kerning, so a misread field shows in either.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/render/BitmapFont.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SdlCanvas.h"

using namespace platform;

namespace {

// The ids are character codes: 43 is '+', 49 is '1' and 48 is '0'. The uneven runs of spaces
// between fields are part of what the parser has to accept.
const char* kFont =
    "info face=\"Win money\" size=32 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"win money.png\"\n"
    "chars count=3\n"
    "char id=43   x=0  y=0 width=8 height=10 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=49   x=8  y=0 width=6 height=14 xoffset=0 yoffset=2 xadvance=8  page=0 chnl=15\n"
    "char id=48   x=16 y=0 width=8 height=14 xoffset=0 yoffset=2 xadvance=9  page=0 chnl=15\n"
    "kerning first=49 second=48 amount=-2\n";

}  // namespace

TEST(BitmapFont, ReadsTheTextFormat)
{
    const auto font = BitmapFont::parse(kFont);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    EXPECT_EQ(font->pageFiles()[0], "win money.png") << "a quoted value keeps its space";
    const BitmapFont::Glyph* one = font->glyph('1');
    ASSERT_TRUE(one);
    EXPECT_EQ(one->x, 8);
    EXPECT_EQ(one->height, 14);
    EXPECT_EQ(one->xadvance, 8);
    // A character the font lacks gives null, so callers check before using a glyph.
    EXPECT_FALSE(font->glyph('7'));
    EXPECT_EQ(font->kerning('1', '0'), -2);
    // Kerning has a direction: the font lists '1' before '0', not the reverse.
    EXPECT_EQ(font->kerning('0', '1'), 0);

    // Advances are added, not glyph widths: 10 for '+', 8 for '1', 9 for '0', less 2 for the pair,
    // which is 25.
    EXPECT_EQ(font->measure("+10").width, 10 + 8 - 2 + 9);
    EXPECT_EQ(font->measure("+10").height, 20);
    // The first line is 8 wide and the second 10. Two lines of 20 make the height 40.
    EXPECT_EQ(font->measure("1\n+").width, 10) << "the wider line";
    EXPECT_EQ(font->measure("1\n+").height, 40);
    // The missing letter also parts the pair, so the -2 between '1' and '0' is not applied: 17,
    // not 15.
    EXPECT_EQ(font->measure("1?0").width, 8 + 9) << "a missing letter takes no room";
}

TEST(BitmapFont, DamagedFilesAreNotFonts)
{
    // A font needs a readable line height and at least one glyph. The last row has both among
    // broken lines, so those lines are passed over and the rest is kept.
    const struct { const char* why; std::string text; bool font; } cases[] = {
        {"whole", kFont, true},
        {"empty", "", false},
        {"no common line", "char id=49 x=0 y=0 width=6 height=14 xadvance=8\n", false},
        {"no glyph", "common lineHeight=20 base=16\n", false},
        {"line height not a number", std::string("common lineHeight=tall\n") + "char id=49 xadvance=8\n", false},
        {"garbage around", std::string("\x01\x02 ===\nchar\ncommon lineHeight=20\nchar id=-4\nchar id=49 xadvance=8\n"
                                        "page id=999 file=\"x.png\"\npage id=0 file=\"unterminated\n"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(static_cast<bool>(BitmapFont::parse(c.text)), c.font);
    }
    // Picks the garbage row by its index, so this must change if the rows are moved.
    const auto odd = BitmapFont::parse(cases[5].text);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->pageFiles().size(), 1u) << "a page id past the limit is dropped";
    // A file that cannot be opened gives null, as damaged text does.
    EXPECT_EQ(BitmapFont::load("/nonexistent/WinmoneyFont.fnt"), nullptr);
}

TEST(BitmapFont, DrawsGlyphsFromItsPage)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("orvanta-fnt-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    PixelImage page(64, 32);
    page.fill(0, 0, 8, 10, {255, 255, 255, 255});     // '+' is a white block
    // The name has to match the file value in kFont, and the folder that of the font file, for
    // load to find the page.
    ASSERT_TRUE(page.savePng((dir / "win money.png").string()));
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(dir / "Win.fnt") << kFont;
    const auto font = BitmapFont::load((dir / "Win.fnt").string());
    // From here on the font has to work from memory, its page included.
    fs::remove_all(dir);
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->page(0));

    auto canvas = std::make_unique<SdlCanvas>(OffscreenTarget::create({40, 40}), 1.0f, 1.0f);
    canvas->beginFrame({0, 0, 0, 255});
    Paint gold;
    gold.tint = {255, 200, 0, 255};
    canvas->drawBitmapText(*font, "+", 2.0f, Affine2::translation(0, 0), gold);
    const PixelImage frame = canvas->readFrame();
    // Block 40 high at scale 2; the glyph sits 8 below its top, 2 in, 16 x 20.
    EXPECT_EQ(frame.pixel(3, 9), (Color8{255, 200, 0, 255}));
    // Scale 2 turns offsets 1 and 4 and a size of 8 x 10 into columns 2 to 17 and rows 8 to 27.
    // This is the block's last pixel; the two probes after it lie just left of the block and below
    // it.
    EXPECT_EQ(frame.pixel(17, 27), (Color8{255, 200, 0, 255}));
    EXPECT_EQ(frame.pixel(1, 9), (Color8{0, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(3, 29), (Color8{0, 0, 0, 255}));
}
