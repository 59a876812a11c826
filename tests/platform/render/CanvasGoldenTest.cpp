// Small offscreen scenes of each drawing call, compared with checked-in images.
#include <gtest/gtest.h>

#include "platform/render/OffscreenTarget.h"
#include "platform/render/SdlCanvas.h"
#include "platform/view/TextLayout.h"
#include "tests/platform/render/GoldenImage.h"

using namespace platform;

namespace {

// A canvas at one frame pixel per design unit, on a dark backdrop.
std::unique_ptr<SdlCanvas> canvasOf(int width, int height)
{
    // Returns with the frame already begun, so a test can draw at once and read the result without
    // ending the frame.
    auto canvas = std::make_unique<SdlCanvas>(
        OffscreenTarget::create({static_cast<float>(width), static_cast<float>(height)}), 1.0f, 1.0f);
    canvas->beginFrame({40, 44, 52, 255});
    return canvas;
}

// A 24 x 24 source whose 6-pixel border ring is red on top, green at the bottom,
// blue at the sides, with white corners and a grey centre: a stretched cap shows.
ImageRef ringImage()
{
    auto image = std::make_shared<PixelImage>(24, 24, Color8{128, 128, 128, 255});
    image->fill(0, 0, 24, 6, {220, 30, 30, 255});
    image->fill(0, 18, 24, 6, {30, 200, 30, 255});
    image->fill(0, 6, 6, 12, {30, 30, 220, 255});
    image->fill(18, 6, 6, 12, {30, 30, 220, 255});
    // The corners come last because the top and bottom strips run the full width and have painted
    // over them.
    for (int x : {0, 18})
        for (int y : {0, 18})
            image->fill(x, y, 6, 6, {255, 255, 255, 255});
    return image;
}

// Four quadrants of colour with a diagonal: orientation and flips show.
ImageRef quadrantImage()
{
    auto image = std::make_shared<PixelImage>(32, 32);
    image->fill(0, 0, 16, 16, {250, 250, 250, 255});
    image->fill(16, 0, 16, 16, {240, 200, 40, 255});
    image->fill(0, 16, 16, 16, {40, 160, 240, 255});
    image->fill(16, 16, 16, 16, {200, 60, 200, 255});
    // Runs from the top left to the bottom right, so a single flip makes it lean the other way.
    for (int i = 0; i < 32; ++i)
        image->setPixel(i, i, {0, 0, 0, 255});
    return image;
}

}  // namespace

TEST(CanvasGolden, VietnameseTextInDejaVuSans)
{
    const platform::testing::RealTextMetrics metrics;
    auto canvas = canvasOf(300, 110);
    TextLayout::Options wrapped;
    wrapped.font = "DejaVu Sans";
    wrapped.size = 18;
    wrapped.wrapWidth = 280;
    // As wide as the wrap width, so lines are centred in the same 280 units they were broken to.
    // Drawn from x 10 on a canvas 300 wide, that leaves 10 on either side.
    wrapped.box = {280, 0};
    wrapped.hAlign = HAlign::Center;
    TextStyle style;
    style.fontName = wrapped.font;
    style.size = wrapped.size;
    canvas->drawText(TextLayout::layout("Xảy ra lỗi, bạn vui lòng thử lại sau!", wrapped), style,
                     Affine2::translation(10, 50), {});
    TextLayout::Options line;
    // The layout and the style each carry a font and a size; setting them together keeps the
    // measured text and the drawn text alike.
    line.font = style.fontName = "Arial Rounded MT Bold";
    line.size = style.size;
    style.color = {255, 220, 0, 255};
    canvas->drawText(TextLayout::layout("Đăng nhập · Nhớ mật khẩu", line), style, Affine2::translation(10, 10), {});
    EXPECT_TRUE(platform::testing::matchesGolden(canvas->readFrame(), "text_vietnamese"));
}

TEST(CanvasGolden, NineSliceKeepsItsCaps)
{
    auto canvas = canvasOf(220, 120);
    const ImageRef ring = ringImage();
    // Equal to the ring's border, so a corner patch is pure white and an edge patch has one
    // colour. Any other colour there means the slices were cut in the wrong place.
    const Insets caps{6, 6, 6, 6};
    canvas->drawNineSlice(ring, {}, caps, {150, 60}, Affine2::translation(10, 50), {});
    canvas->drawNineSlice(ring, {}, caps, {40, 100}, Affine2::translation(170, 10), {});
    // The side caps want 6 + 6 = 12 units and there are 8.
    canvas->drawNineSlice(ring, {}, caps, {8, 30}, Affine2::translation(10, 10), {});  // narrower than both caps
    // The last argument scales the caps, so 6 becomes 12: they take 24 of the 60 units across and
    // 24 of the 30 down.
    canvas->drawNineSlice(ring, {}, caps, {60, 30}, Affine2::translation(30, 10), {}, 2.0f);
    EXPECT_TRUE(platform::testing::matchesGolden(canvas->readFrame(), "nine_slice"));
}

TEST(CanvasGolden, RadialFill)
{
    auto canvas = canvasOf(240, 80);
    const ImageRef image = quadrantImage();
    // A quarter turn, first one way and then the other, from the same image and box.
    canvas->drawRadial(image, {}, {64, 64}, 25.0f, false, Affine2::translation(8, 8), {});
    canvas->drawRadial(image, {}, {64, 64}, 25.0f, true, Affine2::translation(88, 8), {});
    // More than half a turn, 225 degrees, in a box that is not square, so the sweep meets the
    // sides at other places than in the two squares.
    canvas->drawRadial(image, {}, {80, 48}, 62.5f, false, Affine2::translation(156, 16), {});
    EXPECT_TRUE(platform::testing::matchesGolden(canvas->readFrame(), "radial_25"));
}

TEST(CanvasGolden, TintedRotatedAndFlippedQuads)
{
    auto canvas = canvasOf(240, 100);
    const ImageRef image = quadrantImage();
    canvas->drawImage(image, {}, {64, 64}, Affine2::translation(10, 18), {});
    Paint tinted;
    tinted.tint = {255, 128, 0, 255};
    // 160 of 255 is about 63 percent, so the backdrop shows through the tinted image.
    tinted.opacity = 160;
    canvas->drawImage(image, {}, {64, 64}, Affine2::translation(88, 18), tinted);
    Paint flipped;
    flipped.flipX = true;
    // The top half, mirrored (yellow left of white), turned 30 degrees clockwise about its centre.
    const Affine2 world = Affine2::translation(200, 50) * Affine2::rotation(30) * Affine2::translation(-32, -16);
    // Drawn at twice its source size, 64 x 32. The shift by (-32, -16) is half of that and applies
    // first, which puts the centre at the origin for the turn and then at (200, 50).
    canvas->drawImage(image, {0, 0, 32, 16}, {64, 32}, world, flipped);
    EXPECT_TRUE(platform::testing::matchesGolden(canvas->readFrame(), "tinted_quad"));
}

TEST(CanvasGolden, ClippedRegion)
{
    auto canvas = canvasOf(160, 120);
    const ImageRef image = quadrantImage();
    // Leaves 20 to 120 across and 20 to 100 up.
    canvas->pushClip({100, 80}, Affine2::translation(20, 20));
    canvas->fillGradient({160, 120}, Affine2::identity(), {20, 90, 60, 255}, {200, 240, 160, 255}, {0, -1});
    canvas->pushClip({120, 30}, Affine2::translation(0, 50));   // the two clips intersect
    // With both clips on, 20 to 120 across and 50 to 80 up remain. The image reaches past that on
    // all four sides, so its visible edges are the clips' own.
    canvas->drawImage(image, {}, {140, 140}, Affine2::translation(-10, -10), {});
    canvas->popClip();
    // Back under the first clip alone: the square covers 100 to 130 by 10 to 40, and 100 to 120 by
    // 20 to 40 of it shows.
    canvas->fillRect({30, 30}, Affine2::translation(100, 10), {255, 40, 40, 255}, 200);
    canvas->popClip();
    // Lies wholly outside the first clip, so it appears only if both clips are gone.
    canvas->fillRect({20, 20}, Affine2::translation(130, 95), {255, 255, 255, 255});
    EXPECT_TRUE(platform::testing::matchesGolden(canvas->readFrame(), "clipped_region"));
}
