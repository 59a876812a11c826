// The tree walker over real elements, drawn offscreen at one pixel per design unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <unistd.h>

#include "platform/host/Screen.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/CardFaceArt.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/FramePanel.h"
#include "platform/view/ImageBatch.h"
#include "platform/view/NativeEditBox.h"
#include "platform/view/NineSlice.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TickBox.h"
#include "tests/platform/render/GoldenImage.h"

using namespace platform;

namespace {

constexpr Color8 kBlack{0, 0, 0, 255};
constexpr Color8 kRed{255, 0, 0, 255};
constexpr Color8 kGreen{0, 255, 0, 255};
constexpr Color8 kBlue{0, 0, 255, 255};
constexpr Color8 kWhite{255, 255, 255, 255};

// Pixels are four bytes each, RGBA, row after row without padding; the code below that pokes
// single pixels relies on this stride of w * 4.
DecodedImage solid(int w, int h, Color8 c)
{
    DecodedImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
}

// Left half one colour, right half another: orientation shows.
DecodedImage halves(int w, int h, Color8 left, Color8 right)
{
    DecodedImage image = solid(w, h, left);
    // Only the columns from w / 2 on are overwritten. With w = 20 those are columns 10 to 19, and
    // the first changed byte is (0 * 20 + 10) * 4 = 40. An odd width gives its middle column to
    // the right colour.
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) {
            uint8_t* p = &image.rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = right.r, p[1] = right.g, p[2] = right.b, p[3] = right.a;
        }
    return image;
}

// The position is the sheet's lower left corner without an anchor call, whereas the pictures below
// set their anchor to {0, 0} to get the same.
ColorSheet* rect(Color8 c, float x, float y, float w, float h)
{
    ColorSheet* sheet = ColorSheet::create({c.r, c.g, c.b, c.a}, w, h);
    sheet->setPosition(x, y);
    return sheet;
}

// Gives each test a running screen on a 960 x 640 host with an offscreen renderer. A test adds
// elements under root, calls frame() to draw, then probes pixels with at(). After changing an
// element it has to call frame() again, as at() reads the last frame drawn.
class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = TreeRenderer::offscreen(*host.host().view());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use renderer
        // and root without checking them.
        ASSERT_TRUE(renderer);
        host.host().setRenderer(renderer);
        root = Sheet::create();
        host.runScreen(root);
        TextureStore::instance().addImage("white.png", solid(8, 8, kWhite));
        TextureStore::instance().addImage("halves.png", halves(20, 10, kRed, kBlue));
    }
    // Runs after each test, including those that never installed the services, so art drawn for
    // missing images cannot carry over into the next test.
    void TearDown() override { RenderServices::uninstall(); }

    // The frame after one tick; (x, y) in design units, y up.
    Color8 at(int x, int y)
    {
        // Read back once per frame and kept: a test that scans an area calls at() thousands of
        // times, and each call would otherwise copy the whole frame.
        if (!drawn)
            drawn = renderer->canvas().readFrame();
        // The image counts rows from the top, the design space from the bottom: y = 0 is row 639
        // and y = 639 is row 0. The 639 belongs to the host's height of 640 and has to change with
        // it.
        return drawn->pixel(x, 639 - y);
    }
    void frame()
    {
        host.frame();
        // Without this at() would go on answering from the frame before.
        drawn.reset();
    }

    // Declared before the renderer, so it is constructed first and destroyed after the fixture's
    // reference to the renderer is gone.
    platform::testing::TestHost host{{960, 640}, platform::testing::TestHost::Images::Any};
    std::shared_ptr<TreeRenderer> renderer;
    Sheet* root = nullptr;
    std::optional<PixelImage> drawn;
};

// Alpha is not compared, and the tolerance holds for each channel on its own, not for their sum.
bool near(Color8 a, Color8 b, int tolerance = 3)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST_F(TreeFixture, ZOrderNegativeChildrenBehindTheParentAndTransformsCompose)
{
    // The parent covers 100 to 200 on both axes. Child positions count from its corner, so the
    // green sheet covers 150 to 250 and the blue one 110 to 130.
    ColorSheet* parent = rect(kRed, 100, 100, 100, 100);
    parent->addChild(rect(kGreen, 50, 50, 100, 100), -1);   // behind the parent: shows only outside it
    parent->addChild(rect(kBlue, 10, 10, 20, 20), 1);
    root->addChild(parent);
    // The two overlap from x = 420 to 440, which is why x = 430 tells who is on top and x = 450
    // shows the lower one alone.
    ColorSheet* late = rect(kWhite, 400, 100, 40, 40);
    ColorSheet* early = rect(kBlue, 420, 100, 40, 40);
    root->addChild(late, 2);
    root->addChild(early, 1);      // added after, drawn before: z wins over arrival

    // A scaled, rotated container: its child lands where the view's own transform puts it.
    ViewElement* turned = ViewElement::create();
    turned->setPosition(700, 300);
    turned->setScale(2.0f);
    turned->setRotation(90);       // clockwise
    ColorSheet* arm = rect(kGreen, 10, 0, 20, 5);
    turned->addChild(arm);
    root->addChild(turned);
    frame();

    EXPECT_EQ(at(150, 150), kRed) << "the parent over its negative child";
    EXPECT_EQ(at(190, 190), kRed);
    EXPECT_EQ(at(220, 220), kGreen) << "the negative child outside the parent";
    EXPECT_EQ(at(120, 120), kBlue) << "the positive child over the parent";
    EXPECT_EQ(at(430, 120), kWhite) << "higher z on top";
    EXPECT_EQ(at(450, 120), kBlue);
    // The arm's middle is (20, 2.5) in the container, (40, 5) after scaling and (5, -40) after the
    // clockwise quarter turn, so it lands at (705, 260). Asking the view for the point ties the
    // renderer's transform to the one the elements use themselves.
    const Point2 middle = arm->convertToWorldSpace({10, 2.5f});
    EXPECT_EQ(at(static_cast<int>(middle.x), static_cast<int>(middle.y)), kGreen);
    EXPECT_EQ(at(740, 295), kBlack) << "not where the unturned arm would be";
}

TEST_F(TreeFixture, OpacityMultipliesDownVisibilityCutsTheSubtreeTintIsTheElementsOwn)
{
    ViewElement* faded = ViewElement::create();
    faded->setOpacity(128);
    ColorSheet* half = rect(kWhite, 0, 0, 50, 50);
    half->setOpacity(128);
    faded->addChild(half);
    root->addChild(faded);

    ViewElement* hidden = ViewElement::create();
    hidden->setVisible(false);
    hidden->addChild(rect(kWhite, 100, 0, 50, 50));
    root->addChild(hidden);

    Picture* tinted = Picture::create("white.png");
    tinted->setAnchorPoint({0, 0});
    tinted->setPosition(200, 0);
    // 8 x 8 becomes 40 x 40, covering x = 200 to 240. The child's offset of 8 is scaled too, so it
    // starts at 240 and the probe at 260 is in its middle.
    tinted->setScale(5);
    tinted->setColor({255, 128, 0});
    Picture* child = Picture::create("white.png");
    child->setAnchorPoint({0, 0});
    child->setPosition(8, 0);     // right of the tinted one, in its scaled space
    tinted->addChild(child);
    root->addChild(tinted);
    frame();

    // 255 x 128/255 x 128/255 is about 64 over the black background; one factor alone would give
    // 128.
    EXPECT_TRUE(near(at(25, 25), {64, 64, 64, 255})) << "a quarter: 128/255 twice";
    EXPECT_EQ(at(125, 25), kBlack) << "a hidden parent hides its children";
    EXPECT_TRUE(near(at(220, 20), {255, 128, 0, 255}));
    EXPECT_EQ(at(260, 20), kWhite) << "the tint does not pass to children";
}

TEST_F(TreeFixture, ScrollPanesClipTheirChildrenToTheView)
{
    ScrollPane* pane = ScrollPane::create({100, 100});
    pane->setPosition(100, 100);
    pane->setInnerContainerSize({100, 300});
    // Wider than the pane on purpose: it reaches from x = 50 to 250 in the frame, so the probe at
    // x = 60 would be red without the clip.
    pane->addChild(rect(kRed, -50, 0, 200, 300));
    ColorSheet* marker = rect(kGreen, 0, 250, 100, 50);   // the top of the inner container
    pane->addChild(marker);
    root->addChild(pane);
    // Turns black if the pane's clip outlives the pane's own subtree.
    root->addChild(rect(kBlue, 300, 100, 10, 10));        // a sibling after the pane is not clipped
    // The content is 300 high and the view 100, so the view shows inner y 200 to 300. Frame y =
    // 190 is inner 290, in the marker, and y = 120 is inner 220, below it.
    pane->jumpToTop();
    frame();
    EXPECT_EQ(at(150, 190), kGreen) << "the top of the list is in view";
    EXPECT_EQ(at(150, 120), kRed);
    EXPECT_EQ(at(60, 150), kBlack) << "left of the pane";
    EXPECT_EQ(at(150, 250), kBlack) << "above the pane";
    EXPECT_EQ(at(305, 105), kBlue);

    // Now inner y = 0 sits at frame y = 100. Frame y = 190 is inner 90, and y = 340 is inner 240,
    // still within the red sheet, so only the clip keeps that pixel black.
    pane->jumpToBottom();
    frame();
    EXPECT_EQ(at(150, 190), kRed) << "scrolled: the marker left the view";
    EXPECT_EQ(at(150, 340), kBlack) << "and is clipped, not drawn above the pane";
}

TEST_F(TreeFixture, ButtonsShowTheImageOfTheirStateZoomedWhilePressed)
{
    TextureStore::instance().addImage("normal.png", solid(40, 20, kRed));
    TextureStore::instance().addImage("pressed.png", solid(40, 20, kGreen));
    TextureStore::instance().addImage("disabled.png", solid(40, 20, kBlue));
    PushButton* button = PushButton::create("normal.png", "pressed.png", "disabled.png");
    button->setPosition(300, 300);      // centred there
    button->setPressedActionEnabled(true);
    // The zoom is added to the normal scale: pressed, the button is 1.5 times as large, 60 x 30,
    // and reaches from y = 285 to 315. At rest it ends at 310, so y = 314 separates the two.
    button->setZoomScale(0.5f);
    root->addChild(button);

    frame();
    EXPECT_EQ(at(300, 300), kRed);
    EXPECT_EQ(at(290, 306), kRed);
    EXPECT_EQ(at(300, 314), kBlack) << "20 high about the centre";

    host.press({300, 300});
    frame();
    EXPECT_EQ(at(300, 300), kGreen) << "pressed";
    EXPECT_EQ(at(300, 314), kGreen) << "zoomed by half about the centre";
    // Released before the button is disabled, so the last frame shows the disabled state and not a
    // press still held.
    host.release({300, 300});

    button->setEnabled(false);
    frame();
    EXPECT_EQ(at(300, 300), kBlue) << "disabled";
}

TEST_F(TreeFixture, PicturesFlipAndAtlasFramesLandUprightWhereverTheyLie)
{
    Picture* flipped = Picture::create("halves.png");
    flipped->setAnchorPoint({0, 0});
    flipped->setPosition(0, 0);
    flipped->setFlippedX(true);
    root->addChild(flipped);

    // One 20 x 10 picture, red left and blue right, stored three ways in one atlas image:
    // upright at (0, 0), turned a quarter clockwise at (20, 0), and trimmed of its right quarter
    // at (0, 20) in a 20 x 10 box (blank on the right, so the centre is 2.5 left of the box's).
    DecodedImage atlas = solid(40, 40, {0, 0, 0, 0});
    // Writes an opaque pixel; the 40 is the atlas width. What is never put stays transparent, so a
    // frame cut from the wrong place shows the background.
    auto put = [&](int x, int y, Color8 c) {
        uint8_t* p = &atlas.rgba[static_cast<size_t>((y * 40 + x) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    };
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const Color8 c = x < 10 ? kRed : kBlue;
            put(x, y, c);
            // The top-left pixel (0, 0) goes to (29, 0) and the top-right (19, 0) to (29, 19): the
            // red left half becomes the upper ten rows of a 10 x 20 area.
            put(20 + (9 - y), x, c);   // turned clockwise: upright (x, y) from the top-left
            if (x < 15)
                put(x, 20 + y, c);
        }
    // The atlas is moved from here, so put() must not be used any more. The three frames share
    // this one copy of the pixels.
    auto pixels = std::make_shared<const DecodedImage>(std::move(atlas));
    // Each frame gives its rectangle as it lies in the atlas, whether it is turned, the untrimmed
    // size, and the centre's offset. The turned one is therefore 10 x 20 in the atlas but 20 x 10
    // as a picture. The trimmed one has its centre at 7.5 where the box has 10, hence -2.5.
    const struct { const char* why; Texture::Frame frame; int x; } cases[] = {
        {"upright", {{0, 0, 20, 10}, false, {20, 10}, {}}, 100},
        {"rotated", {{20, 0, 10, 20}, true, {20, 10}, {}}, 200},
        {"trimmed", {{0, 20, 15, 10}, false, {20, 10}, {-2.5f, 0}}, 300},
    };
    for (const auto& c : cases) {
        Picture* p = Picture::createWithTexture(Texture::createFrame(c.why, "atlas.png", pixels, c.frame));
        p->setAnchorPoint({0, 0});
        // Each box becomes 80 x 40, with the colours meeting 40 from its left edge; the probes at
        // 36 and 44 lie just either side.
        p->setScale(4);
        p->setPosition(static_cast<float>(c.x), 100);
        root->addChild(p);
    }
    frame();
    EXPECT_EQ(at(2, 5), kBlue) << "flipped: blue on the left";
    EXPECT_EQ(at(18, 5), kRed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(at(c.x + 4, 120), kRed) << "left";
        EXPECT_EQ(at(c.x + 36, 120), kRed);
        EXPECT_EQ(at(c.x + 44, 120), kBlue) << "right";
        EXPECT_EQ(at(c.x + 4, 138), kRed) << "top";
        EXPECT_EQ(at(c.x + 4, 102), kRed) << "bottom";
    }
    // The 15 kept columns are 60 wide at this scale, from x = 300 to 360. Centred in the box
    // without the offset they would cover 310 to 370, and the probe at 304 would miss them.
    EXPECT_EQ(at(356, 120), kBlue) << "trimmed: the picture ends at 60 of 80";
    EXPECT_EQ(at(364, 120), kBlack);
    EXPECT_EQ(at(296, 120), kBlack) << "upright frames start at their box";
}

TEST_F(TreeFixture, TimersSlidersTickBoxesAndFieldsDrawTheirState)
{
    RadialTimer* bar = RadialTimer::create("white.png");
    bar->setType(RadialTimer::Type::Bar);
    // A midpoint at the left and a change rate along x only make the bar grow rightwards at full
    // height: 25 % of 80 is 20, between the probes at 15 and 25.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    bar->setAnchorPoint({0, 0});
    bar->setScale(10);              // 80 x 80
    bar->setPosition(0, 0);
    root->addChild(bar);

    TextureStore::instance().addImage("bar.png", solid(100, 10, kRed));
    TextureStore::instance().addImage("progress.png", solid(100, 10, kGreen));
    TextureStore::instance().addImage("ball.png", solid(6, 20, kBlue));
    SliderBar* slider = SliderBar::create("bar.png", "ball.png", "progress.png");
    slider->setAnchorPoint({0, 0});
    slider->setPosition(200, 0);
    // 40 % of 100 puts the end of the progress and the ball's centre at x = 240. The ball is 6
    // wide, 237 to 243, so the probes at 230 and 250 see the bar on either side of it.
    slider->setPercent(40);
    root->addChild(slider);

    TextureStore::instance().addImage("box.png", solid(20, 20, kRed));
    TextureStore::instance().addImage("tick.png", solid(20, 20, kGreen));
    TickBox* box = TickBox::create("box.png", "", "tick.png");
    box->setAnchorPoint({0, 0});
    box->setPosition(400, 0);
    root->addChild(box);
    frame();
    EXPECT_EQ(at(15, 40), kWhite) << "a quarter of the bar from the left";
    EXPECT_EQ(at(25, 40), kBlack);
    EXPECT_EQ(at(230, 5), kGreen) << "progress up to 40 %";
    EXPECT_EQ(at(250, 5), kRed);
    // The bar is 10 high and the ball 20 about the same middle, so it reaches up to y = 15 and y =
    // 12 can only be the ball.
    EXPECT_EQ(at(240, 12), kBlue) << "the ball at 40 %, taller than the bar";
    EXPECT_EQ(at(410, 10), kRed) << "unticked";

    box->setSelected(true);
    bar->setPercentage(100);
    frame();
    EXPECT_EQ(at(410, 10), kGreen) << "ticked";
    EXPECT_EQ(at(75, 40), kWhite) << "full";
}

TEST_F(TreeFixture, FieldsShowThePlaceholderOrTheTextAndACaretWhileAttached)
{
    NativeEditBox* field = NativeEditBox::create({200, 40}, "white.png");
    field->setAnchorPoint({0, 0});
    field->setPosition(100, 100);
    field->setPlaceholder("Tên đăng nhập");
    field->setPlaceholderColor({255, 0, 0, 255});
    field->setFontColor({0, 0, 255, 255});
    field->setFontSize(24);
    root->addChild(field);
    // Counts the pixels close to a colour within the field's own box, so the loop bounds follow
    // its position and size. The wide tolerance of 60 takes in glyph edges blended slightly with
    // the white background.
    auto inked = [this](Color8 c) {
        int n = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 300; ++x)
                n += near(at(x, y), c, 60);
        return n;
    };
    frame();
    EXPECT_EQ(at(102, 102), kWhite) << "the nine-slice background behind the text";
    EXPECT_GT(inked(kRed), 20) << "the placeholder in its colour";
    // No blue at all also means no caret, as the field is not attached yet.
    EXPECT_EQ(inked(kBlue), 0);

    ASSERT_TRUE(host.attach(field));
    host.type("abc");
    frame();
    EXPECT_EQ(inked(kRed), 0);
    EXPECT_GT(inked(kBlue), 20);
    // The caret is looked for through the field's own layout, so the test holds no glyph widths
    // that depend on the font.
    const TextLayout layout = field->getLayout();
    const TextLayout::Line& line = layout.lines().back();
    // One pixel past the end of the text, to land on the caret and not on the last letter; the 100
    // is the field's position.
    const int caretX = 100 + static_cast<int>(line.origin.x + line.width) + 1;
    EXPECT_EQ(at(caretX, 100 + static_cast<int>(line.origin.y + layout.lineHeight() / 2)), kBlue) << "the caret";
    host.detach();
    frame();
    // The text has not changed, so caretX still holds: the same pixel shows the background once
    // the caret is gone.
    EXPECT_EQ(at(caretX, 100 + static_cast<int>(line.origin.y + layout.lineHeight() / 2)), kWhite);
}

TEST_F(TreeFixture, MissingImagesShowTheirDrawnArtAtTheStoresSize)
{
    // Set before the pictures are created, so that neither name finds a file and both fall back to
    // a placeholder.
    TextureStore::instance().setAssetRoot(std::string(ORVANTA_SOURCE_DIR) + "/no-such-assets");  // the art set has both
    RenderServices::install();
    Picture* missing = Picture::create("bg_notice.png");
    Picture* card = Picture::create("Card/QC.png");
    for (Picture* p : {missing, card}) {
        EXPECT_TRUE(p->getTexture()->isPlaceholder());
        EXPECT_EQ(p->getContentSize(), TextureStore::kPlaceholderSize) << "the layout keeps the fixed size";
        p->setAnchorPoint({0, 0});
        p->setScale(2);
        root->addChild(p);
    }
    // The loop left both pictures at the origin; moved aside before the frame so that they do not
    // cover each other.
    card->setPosition(200, 0);
    frame();
    EXPECT_EQ(at(64, 4), PlaceholderArt::colourFor("bg_notice.png")) << "the name's colour, scaled with the layout";
    EXPECT_EQ(at(290, 20), (Color8{252, 252, 248, 255})) << "a card face";
    EXPECT_EQ(at(204, 64), kBlack) << "beside the upright card";
    // Counts strong red with little green. The card's near-white ground fails on green and the
    // black background on red, so only the printed suit and rank can add to it.
    size_t red = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 200; x < 328; ++x)
            red += at(x, y).r > 150 && at(x, y).g < 80;
    EXPECT_GT(red, 50u) << "hearts are red";

    RenderServices::uninstall();
    // A name not used earlier in this test, so art drawn while the services were installed cannot
    // answer for it.
    EXPECT_FALSE(TextureStore::instance().get("other.png")->getImage()) << "headless: a bare placeholder again";
}

TEST_F(TreeFixture, TheCaptureGetsTheTreeAsDrawn)
{
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("orvanta-tree-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    root->addChild(rect(kGreen, 0, 0, 480, 640));
    // Empty until the callback runs, which tells a capture that never reported from one that
    // reported failure.
    std::optional<bool> ok;
    const std::string path = (dir / "tree.png").string();
    ScreenCapture::instance().captureScreen([&](bool success, const std::string&) { ok = success; }, path);
    // The callback has until the end of the second frame to report; it writes to a local of this
    // test, so it must not come later than that.
    frame();
    frame();
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    const auto shot = PixelImage::load(path);
    ASSERT_TRUE(shot);
    // The saved image counts y from the top, but the green sheet is as high as the screen, so only
    // x decides here: 10 is inside its 480, 900 is not.
    EXPECT_EQ(shot->pixel(10, 10), kGreen);
    EXPECT_EQ(shot->pixel(900, 10), kBlack);
    std::filesystem::remove_all(dir);
}

TEST_F(TreeFixture, GoldenSceneOfTheElementKinds)
{
    // Installed before the labels are created and kept to the end of the test, so their layout is
    // measured with the faces that are drawn.
    const platform::testing::RealTextMetrics metrics;
    DecodedImage ring = solid(24, 24, {128, 128, 128, 255});
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (x < 6 || x >= 18 || y < 6 || y >= 18) {
                uint8_t* p = &ring.rgba[static_cast<size_t>((y * 24 + x) * 4)];
                p[0] = 230, p[1] = 180, p[2] = 40;
            }
    TextureStore::instance().addImage("ring.png", std::move(ring));

    root->addChild(ColorSheet::createGradient({20, 30, 60, 255}, {60, 20, 40, 255}, 480, 320));
    TextLabel* label = TextLabel::create("Xảy ra lỗi, bạn vui lòng thử lại sau!", "Arial", 20, {220, 0},
                                         HAlign::Center);
    label->setPosition(130, 280);
    label->setTextColor({255, 240, 200, 255});
    root->addChild(label);
    // Here the numbers are the stretched middle as a rectangle, at (6, 6) and 12 x 12 large. That
    // leaves 6 on each side of the 24, the width of the ring's coloured border.
    NineSlice* slice = NineSlice::create("ring.png", {}, {6, 6, 12, 12});
    slice->setPreferredSize({160, 60});
    slice->setPosition(340, 250);
    root->addChild(slice);
    RadialTimer* timer = RadialTimer::create("halves.png");
    timer->setScale(3);
    timer->setPercentage(25);
    timer->setPosition(80, 150);
    root->addChild(timer);
    Picture* tinted = Picture::create("halves.png");
    tinted->setScale(3);
    tinted->setColor({120, 255, 120});
    tinted->setPosition(200, 150);
    root->addChild(tinted);
    ScrollPane* pane = ScrollPane::create({120, 90});
    pane->setBackgroundColor({40, 40, 40, 255});
    pane->setPosition(300, 40);
    pane->setLayoutType(ScrollPane::Layout::Vertical);
    // Higher than the 90 of the view, so the golden also covers clipped content. The labels get no
    // position of their own, as the vertical layout places them.
    pane->setInnerContainerSize({120, 200});
    for (const char* text : {"Tá lả", "Mậu binh", "Tiến lên miền Nam", "Xì tố", "Cờ tướng"})
        pane->addChild(TextLabel::create(text, "Arial", 18));
    root->addChild(pane);
    frame();
    PixelImage shot = renderer->canvas().readFrame();
    PixelImage corner(480, 320);
    // Cuts out the lower left 480 x 320 of the design space, where the scene was built. Image rows
    // run from the top, so that is rows 320 to 639 of the frame.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
            corner.setPixel(x, y, shot.pixel(x, 320 + y));
    EXPECT_TRUE(platform::testing::matchesGolden(corner, "tree_scene"));
}
