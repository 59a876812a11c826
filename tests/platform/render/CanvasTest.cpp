/*
 * Draws small scenes on an SdlCanvas and checks the frame it reads back by single pixels, counts
 * of colours or covered area. Drawing calls take design units with y up, while pixel counts rows
 * from the top, so a low design y is a high row. A scene is beginFrame, some drawing, then
 * readFrame or endFrame. Several tests repeat this on one canvas, because textures and prepared
 * copies last from frame to frame and must keep in step with their images. The last test draws to
 * a real window and not to an offscreen target.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/host/DisplayView.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/WindowTarget.h"
#include "platform/view/TextLayout.h"

using namespace platform;

namespace {

constexpr Color8 kBack{0, 0, 0, 255};
constexpr Color8 kRed{255, 0, 0, 255};

// Begins the frame on a black backdrop before returning, so callers draw straight away. The one
// scale serves both axes.
std::unique_ptr<SdlCanvas> canvasOf(float width, float height, float scale = 1.0f)
{
    auto canvas = std::make_unique<SdlCanvas>(OffscreenTarget::create({width, height}), scale, scale);
    canvas->beginFrame(kBack);
    return canvas;
}

}  // namespace

TEST(SdlCanvas, DesignSpaceIsYUpAndFollowsTheContentScale)
{
    // A 480 x 320 frame at the 960 x 640 design size: half a pixel per design unit.
    auto view = DisplayView::create("t", {480, 320}, true);
    view->setDesignResolution(960, 640, DisplayView::Policy::FixedHeight);
    auto canvas = SdlCanvas::offscreen(*view);
    ASSERT_TRUE(canvas);
    canvas->beginFrame(kBack);
    canvas->fillRect({100, 60}, Affine2::translation(0, 0), kRed);   // design bottom-left corner
    const PixelImage frame = canvas->readFrame();
    ASSERT_EQ(frame.width(), 480);
    ASSERT_EQ(frame.height(), 320);
    // At half a pixel per unit, 100 x 60 units fill columns 0 to 49 and rows 290 to 319. The
    // probes on rows 317 and 292 fall inside, while column 52 and row 287 fall just outside.
    EXPECT_EQ(frame.pixel(2, 317), kRed) << "the bottom-left of the frame";
    EXPECT_EQ(frame.pixel(48, 292), kRed) << "inside 50 x 30 pixels";
    EXPECT_EQ(frame.pixel(52, 317), kBack) << "past 100 design units";
    EXPECT_EQ(frame.pixel(2, 287), kBack) << "above 60 design units";
    EXPECT_EQ(frame.pixel(2, 2), kBack) << "the top stays clear";
}

TEST(SdlCanvas, UndrawableFrameSizesGiveNoCanvas)
{
    // No width, a negative height, and a width far too large to draw. The view takes these sizes,
    // so it is the canvas that has to refuse them.
    for (Extent2 size : {Extent2{0, 640}, Extent2{960, -1}, Extent2{100000, 640}}) {
        SCOPED_TRACE(size.width);
        auto view = DisplayView::create("t", size, true);
        EXPECT_FALSE(SdlCanvas::offscreen(*view));
    }
}

TEST(SdlCanvas, ClipStackIntersectsAndRestores)
{
    auto canvas = canvasOf(100, 100);
    canvas->pushClip({50, 50}, Affine2::translation(0, 0));          // frame rows 50..99, columns 0..49
    canvas->pushClip({50, 50}, Affine2::translation(25, 25));        // intersection: design 25..50
    canvas->fillRect({100, 100}, Affine2::identity(), kRed);
    PixelImage frame = canvas->readFrame();
    // Design 25 to 50 is columns 25 to 49 and rows 50 to 74. The next probe is inside the outer
    // clip alone, and the one after that is outside both.
    EXPECT_EQ(frame.pixel(30, 70), kRed);
    EXPECT_EQ(frame.pixel(10, 90), kBack) << "outside the inner clip";
    EXPECT_EQ(frame.pixel(60, 70), kBack) << "outside the outer clip";

    canvas->popClip();
    canvas->fillRect({100, 100}, Affine2::identity(), {0, 0, 255, 255});
    frame = canvas->readFrame();
    EXPECT_EQ(frame.pixel(10, 90), (Color8{0, 0, 255, 255})) << "the outer clip again";
    // Right of the outer clip and above it, so a pop that dropped both clips would turn this pixel
    // blue.
    EXPECT_EQ(frame.pixel(60, 30), kBack);

    canvas->popClip();
    canvas->popClip();  // one too many: harmless
    canvas->fillRect({10, 10}, Affine2::translation(90, 90), kRed);
    // The square covers columns 90 to 99 and rows 0 to 9, far outside both earlier clips. It shows
    // that the spare pop neither left a clip behind nor upset later drawing.
    EXPECT_EQ(canvas->readFrame().pixel(95, 5), kRed) << "no clip left";
}

TEST(SdlCanvas, DisjointClipsDrawNothing)
{
    // SDL reads an empty clip rectangle as no clipping at all; the canvas must not.
    auto canvas = canvasOf(100, 100);
    canvas->pushClip({20, 20}, Affine2::translation(0, 0));
    canvas->pushClip({20, 20}, Affine2::translation(60, 60));
    canvas->fillRect({100, 100}, Affine2::identity(), kRed);
    // Fills and images are separate calls, and both have to respect the empty region.
    canvas->drawImage(std::make_shared<PixelImage>(4, 4, kRed), {}, {100, 100}, Affine2::identity(), {});
    // One colour means the backdrop is all there is.
    EXPECT_EQ(canvas->readFrame().distinctColours(), 1u);
}

TEST(SdlCanvas, ImageTexturesFollowTheirImages)
{
    auto canvas = canvasOf(20, 20);
    auto first = std::make_shared<PixelImage>(2, 2, kRed);
    canvas->drawImage(first, {}, {20, 20}, Affine2::identity(), {});
    canvas->endFrame();
    EXPECT_EQ(canvas->cachedTextures(), 1u);
    // Drops the test's reference. The canvas must not keep the image alive just because it has a
    // texture for it.
    first.reset();
    canvas->beginFrame(kBack);
    // A frame with no drawing is enough, since the clearing out belongs to the end of the frame
    // and not to a draw call.
    canvas->endFrame();
    EXPECT_EQ(canvas->cachedTextures(), 0u) << "a freed image's texture goes at the end of the frame";

    // A new image may reuse the freed address; it must be uploaded, not matched.
    auto a = std::make_shared<PixelImage>(2, 2, kRed);
    canvas->beginFrame(kBack);
    canvas->drawImage(a, {}, {20, 20}, Affine2::identity(), {});
    // Kept for comparison and never followed, as the image behind it is freed on the next line.
    const PixelImage* address = a.get();
    // Freed in the middle of the frame, before any endFrame can drop its texture, so a's texture
    // is still kept when b is drawn.
    a.reset();
    auto b = std::make_shared<PixelImage>(2, 2, Color8{0, 255, 0, 255});
    canvas->drawImage(b, {}, {20, 20}, Affine2::identity(), {});
    // The allocator decides whether the address comes round again, so either outcome passes; the
    // green pixel below is the real check.
    if (b.get() == address)
        SUCCEED() << "address reused";
    EXPECT_EQ(canvas->readFrame().pixel(10, 10), (Color8{0, 255, 0, 255}));
}

// Pixels where any channel differs by more than a shade.
int offPixels(const PixelImage& a, const PixelImage& b)
{
    // Counts a pixel once however many channels differ, and leaves alpha out. A channel of 250
    // against 230 passes and 250 against 220 counts. The loops use a's size, so b must be at least
    // as large.
    int off = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color8 p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24)
                ++off;
        }
    return off;
}

// Scaled, turned, mirrored, tinted and see-through copies, opaque and translucent fills.
void copiesScene(SdlCanvas& canvas, const ImageRef& opaque, const ImageRef& seeThrough, Color8 tint)
{
    // Runs one whole frame, so calling it again with the same images is the next step in the life
    // of the kept copies. The tint reaches the mirrored image alone.
    canvas.beginFrame(kBack);
    canvas.fillRect({120, 40}, Affine2::translation(0, 0), {0, 0, 200, 255});
    // Lies partly over the blue fill, which ends at 40 up, and partly over the bare backdrop.
    canvas.fillRect({60, 60}, Affine2::translation(30, 20), {255, 255, 255, 255}, 100);
    canvas.drawImage(opaque, {}, {50, 30}, Affine2::translation(5, 5), {});
    Paint half;
    half.opacity = 128;
    canvas.drawImage(opaque, {}, {20, 20}, Affine2::translation(60, 5), half);
    canvas.drawImage(seeThrough, {}, {36, 36}, Affine2::translation(80, 40) * Affine2::rotation(20.0f), {});
    Paint mirrored;
    mirrored.flipX = true;
    mirrored.tint = tint;
    canvas.drawImage(seeThrough, {}, {30, 24}, Affine2::translation(10, 50), mirrored);
    // The finished frame can still be read after this, which the callers depend on.
    canvas.endFrame();
}

TEST(SdlCanvas, FramesDrawnAgainFromKeptCopiesMatchTheFirst)
{
    auto opaque = std::make_shared<PixelImage>(8, 8, Color8{250, 180, 20, 255});
    opaque->fill(0, 0, 4, 8, {20, 160, 60, 255});
    auto seeThrough = std::make_shared<PixelImage>(8, 8, Color8{255, 255, 255, 160});
    seeThrough->fill(0, 0, 8, 3, {200, 30, 30, 255});
    auto canvas = canvasOf(120, 90);
    copiesScene(*canvas, opaque, seeThrough, {255, 255, 255, 255});
    // Read before the scene is repeated, so it shows the images drawn directly, without copies.
    const PixelImage first = canvas->readFrame();
    copiesScene(*canvas, opaque, seeThrough, {255, 255, 255, 255});   // the copies are made here
    copiesScene(*canvas, opaque, seeThrough, {255, 255, 255, 255});   // and drawn from here
    // The limit is 216 of the 10800 pixels, or 2 percent.
    EXPECT_LT(offPixels(canvas->readFrame(), first), 120 * 90 / 50) << "a turned edge may land a pixel over";
    EXPECT_EQ(canvas->readFrame().pixel(40, 60), first.pixel(40, 60)) << "the opaque image, scaled";
    const Color8 veiled = canvas->readFrame().pixel(45, 45), veiledFirst = first.pixel(45, 45);
    EXPECT_NEAR(veiled.r, veiledFirst.r, 2) << "the see-through fill, from its colour's texture";
    EXPECT_NEAR(veiled.b, veiledFirst.b, 2);
    // White at opacity 100 over black comes to about 100. The two bounds catch a fill that was
    // left out, at 0, or drawn solid, at 255.
    EXPECT_GT(veiledFirst.r, 60);
    EXPECT_LT(veiledFirst.r, 200);
    const Color8 half = canvas->readFrame().pixel(68, 72);
    // This pixel is in the green half, whose blue is 60, over a fill whose blue is 200. Mixed at
    // half opacity they give about 130; drawn solid the image would give 60 and fail.
    EXPECT_GT(half.b, 60) << "an opaque image at half opacity still shows what is under it";

    // The kept copy carries no colour: a new tint shows on the next frame.
    copiesScene(*canvas, opaque, seeThrough, {0, 255, 0, 255});
    // Draws the same tinted scene for the first time, so it has no copies and shows what the older
    // canvas should match.
    auto fresh = canvasOf(120, 90);
    copiesScene(*fresh, opaque, seeThrough, {0, 255, 0, 255});
    EXPECT_LT(offPixels(canvas->readFrame(), fresh->readFrame()), 120 * 90 / 50);
    // Inside the mirrored image, the one part of the scene that takes the tint.
    EXPECT_EQ(canvas->readFrame().pixel(25, 35), fresh->readFrame().pixel(25, 35));
}

// A nine-slice at fractional places and sizes: its patches meet, on the first frame and from
// the kept copies after; a truncated width left a pixel's seam where what lay under showed.
TEST(SdlCanvas, NineSlicePatchesMeetWithoutASeam)
{
    auto red = std::make_shared<PixelImage>(30, 30, kRed);
    // Caps of 10 come to 5.5, 7 and 13 units at these scales. With the fractional places and
    // sizes, the joins between patches fall inside pixels and not on their borders.
    for (const float at : {0.2f, 0.5f, 0.8f})
        for (const float capScale : {0.55f, 0.7f, 1.3f}) {
            SCOPED_TRACE(testing::Message() << "at " << at << ", caps " << capScale);
            auto canvas = canvasOf(120, 60);
            // The picture is read after the third round, when copies from the earlier frames can
            // be in use.
            for (int frame = 0; frame < 3; ++frame) {
                canvas->beginFrame(kBack);
                canvas->drawNineSlice(red, {}, {10, 10, 10, 10}, {100.0f + at, 40.0f + at}, Affine2::translation(3 + at, 5 + at),
                                      {}, capScale);
            }
            const PixelImage picture = canvas->readFrame();
            int seams = 0;
            // Both scans stay inside the panel, clear of its outer edges, which may be blended.
            // Row 30 crosses the joins of the left and right caps, and column 50 crosses the join
            // of the top one. A single pixel that is not pure red counts as a seam.
            for (int x = 5; x < 102; ++x)
                seams += picture.pixel(x, 30) != kRed;
            for (int y = 17; y < 45; ++y)
                seams += picture.pixel(50, y) != kRed;
            EXPECT_EQ(seams, 0);
        }
}

TEST(SdlCanvas, AFreedImageTakesItsKeptCopiesWithIt)
{
    auto canvas = canvasOf(40, 40);
    auto red = std::make_shared<PixelImage>(4, 4, kRed);
    // Repeated so that the canvas goes past the first drawing and has kept copies of the red
    // image.
    for (int frame = 0; frame < 3; ++frame) {
        canvas->beginFrame(kBack);
        canvas->drawImage(red, {}, {30, 30}, Affine2::identity(), {});
        canvas->endFrame();
    }
    red.reset();
    // This empty frame gives the canvas the chance to let go of the red image's texture and
    // copies.
    canvas->beginFrame(kBack);
    canvas->endFrame();
    // Another image of the same size, maybe at the same addresses, drawn the same way.
    auto green = std::make_shared<PixelImage>(4, 4, Color8{0, 255, 0, 255});
    // Looked at on all three frames, because a stale red copy might be picked up on a later frame
    // and not on the first.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        canvas->beginFrame(kBack);
        canvas->drawImage(green, {}, {30, 30}, Affine2::identity(), {});
        canvas->endFrame();
        EXPECT_EQ(canvas->readFrame().pixel(15, 25), (Color8{0, 255, 0, 255}));
    }

    // Replaced within a frame, before the frame's end lets the old texture go.
    green.reset();
    // No frame has ended since green was freed, so its texture and copies are still there when
    // blue is drawn at the same size and place. Blue must not be taken for green, even at the same
    // address.
    auto blue = std::make_shared<PixelImage>(4, 4, Color8{0, 0, 255, 255});
    canvas->beginFrame(kBack);
    canvas->drawImage(blue, {}, {30, 30}, Affine2::identity(), {});
    EXPECT_EQ(canvas->readFrame().pixel(15, 25), (Color8{0, 0, 255, 255}));
    canvas->endFrame();
}

TEST(SdlCanvas, DegenerateCallsDrawNothing)
{
    auto canvas = canvasOf(40, 40);
    const ImageRef image = std::make_shared<PixelImage>(4, 4, kRed);
    // Everything from here to the last draw should leave the frame untouched: no image, an image
    // made without a size, a box with no width, a sweep of zero or less, empty text and full
    // transparency.
    canvas->drawImage(nullptr, {}, {40, 40}, Affine2::identity(), {});
    canvas->drawImage(std::make_shared<PixelImage>(), {}, {40, 40}, Affine2::identity(), {});
    canvas->drawImage(image, {}, {0, 40}, Affine2::identity(), {});
    canvas->drawRadial(image, {}, {40, 40}, 0.0f, false, Affine2::identity(), {});
    canvas->drawRadial(image, {}, {40, 40}, -5.0f, false, Affine2::identity(), {});
    // The image is 4 x 4, so a source that starts at 100 has nothing in common with it.
    canvas->drawImage(image, {100, 100, 8, 8}, {40, 40}, Affine2::identity(), {});  // source outside the image
    canvas->drawText(TextLayout::layout("", {}), {}, Affine2::identity(), {});
    Paint clear;
    clear.opacity = 0;
    canvas->drawImage(image, {}, {40, 40}, Affine2::identity(), clear);
    // The images are red on black, so one that got through would make this 2.
    EXPECT_EQ(canvas->readFrame().distinctColours(), 1u);
}

TEST(SdlCanvas, RadialPastAFullTurnIsTheWholeImage)
{
    auto canvas = canvasOf(40, 40);
    // Anything above 100 percent counts as a full turn and does not wrap round; 250 taken as 50
    // would leave half the box bare.
    canvas->drawRadial(std::make_shared<PixelImage>(4, 4, kRed), {}, {40, 40}, 250.0f, false, Affine2::identity(), {});
    const PixelImage frame = canvas->readFrame();
    // The four corners and the middle, so a gap in any quarter of the sweep shows.
    for (auto [x, y] : {std::pair{2, 2}, {37, 2}, {2, 37}, {37, 37}, {20, 20}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        EXPECT_EQ(frame.pixel(x, y), kRed);
    }
}

// A sweep covers its share of the box in either direction, whatever the box's size: an edge point
// that lands a hair outside the image must not drop a triangle (the seats' rings run reversed).
TEST(SdlCanvas, RadialCoversItsShareEitherWay)
{
    for (float side : {40.0f, 116.0f, 78.0f})
        for (float percent : {25.0f, 60.0f, 93.0f})
            for (bool reverse : {false, true}) {
                SCOPED_TRACE(::testing::Message() << side << " wide, " << percent << "%, reverse " << reverse);
                auto canvas = canvasOf(side, side);
                canvas->drawRadial(std::make_shared<PixelImage>(4, 4, kRed), {}, {side, side}, percent, reverse,
                                   Affine2::identity(), {});
                const PixelImage frame = canvas->readFrame();
                // Counts pure red alone, so blended pixels along the sweep's edge are left out.
                // For 25 percent of a 40 x 40 box the target is 400 pixels, and the tolerance of
                // 0.06 allows 96 either way. A dropped triangle of any size goes past that.
                int red = 0;
                for (int y = 0; y < frame.height(); ++y)
                    for (int x = 0; x < frame.width(); ++x)
                        red += frame.pixel(x, y) == kRed;
                // Of a square, a sweep's share of the area is near its share of the turn.
                EXPECT_NEAR(red / (side * side), percent / 100, 0.06);
            }
}

TEST(SdlCanvas, TextTakesTheColourOfItsStyleTimesTheTint)
{
    auto canvas = canvasOf(120, 40);
    TextStyle style;
    style.size = 30;
    style.color = {0, 255, 255, 255};
    Paint paint;
    // Colour and tint are multiplied channel by channel: red is 0 x 255, green is 255 x 0 and blue
    // is 255 x 255, so pure blue is left.
    paint.tint = {255, 0, 255, 255};
    TextLayout::Options options;
    // The layout has its own size, apart from the style's, and the two are kept equal.
    options.size = 30;
    canvas->drawText(TextLayout::layout("ÂĐ", options), style, Affine2::translation(5, 0), paint);
    const PixelImage frame = canvas->readFrame();
    bool inked = false;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Color8 c = frame.pixel(x, y);
            // Holds for the backdrop too, which is black, so this can be asked of the whole frame.
            EXPECT_EQ(c.r, 0);
            // Looks for solid ink and not just a soft edge. Without it a frame with no text at all
            // would pass the red check.
            inked = inked || c.b > 200;
        }
    EXPECT_TRUE(inked);
}

TEST(WindowTarget, AResizedWindowShowsTheFrameScaledAndCapturesAtTheLaunchSize)
{
    // The false asks for a view with a real window, where the other tests pass true.
    auto view = DisplayView::create("Orvanta", {240, 160}, false);
    view->setDesignResolution(960, 640, DisplayView::Policy::FixedHeight);
    auto canvas = SdlCanvas::window(*view);
    ASSERT_TRUE(canvas) << SDL_GetError();
    // The canvas came from SdlCanvas::window, so its target is a WindowTarget and the cast holds.
    auto& window = static_cast<WindowTarget&>(canvas->target());
    SDL_SetWindowSize(window.window(), 480, 400);   // twice as wide, taller still: letterboxed
    // Lets SDL take in the window system's events for the resize before the next frame is drawn.
    SDL_PumpEvents();

    canvas->beginFrame({0, 0, 255, 255});
    // 160 pixels for 640 units is a scale of 0.25, so this covers 120 x 80 pixels, from column 0
    // and row 0.
    canvas->fillRect({480, 320}, Affine2::translation(0, 320), kRed);   // the frame's top-left quarter
    // Read before the frame ends. It has the launch size of 240 x 160, not the window's new size.
    const PixelImage frame = canvas->readFrame();
    canvas->endFrame();

    EXPECT_EQ(frame.width(), 240);
    EXPECT_EQ(frame.height(), 160);
    EXPECT_EQ(frame.pixel(10, 10), kRed);
    EXPECT_EQ(frame.pixel(200, 140), (Color8{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(view->scaleY(), 0.25f) << "the resize leaves the content scale";

    // The width allows a scale of 480 / 240 = 2 and the height 400 / 160 = 2.5. The smaller keeps
    // the whole frame in view, so 480 x 320 is shown and the 80 rows left over are split into 40
    // above and 40 below.
    const SDL_Rect area = window.shownArea();
    EXPECT_EQ(area.w, 480);
    EXPECT_EQ(area.h, 320);
    EXPECT_EQ(area.y, 40);
    // Fetched after endFrame, which puts the frame in the window.
    SDL_Surface* shown = SDL_GetWindowSurface(window.window());
    ASSERT_TRUE(shown);
    auto at = [shown](int x, int y) {
        Uint8 r, g, b;
        // pitch is in bytes and this reads 4-byte pixels, so pitch / 4 is the step from one row to
        // the next. The window surface has to be a 32-bit format.
        const Uint32 v = static_cast<Uint32*>(shown->pixels)[y * (shown->pitch / 4) + x];
        SDL_GetRGB(v, shown->format, &r, &g, &b);
        return Color8{r, g, b, 255};
    };
    // Less the 40 rows of letterbox and halved, this is frame pixel (100, 70), inside the 120 x 80
    // red quarter. The next probe comes to (130, 90), just past it both ways.
    EXPECT_EQ(at(200, 40 + 140), kRed) << "the red quarter, doubled";
    EXPECT_EQ(at(260, 40 + 180), (Color8{0, 0, 255, 255}));
    // Row 10 is above the shown area, so it must be black and not the blue backdrop of the frame.
    EXPECT_EQ(at(10, 10), (Color8{0, 0, 0, 255})) << "the letterbox";
}
