/*
 * Checks that a requested screen capture becomes a PNG of the next drawn frame and that its
 * outcome reaches the caller. A test renderer paints a known picture and passes the canvas to the
 * shared ScreenCapture; the test then steps the host frame by frame and looks at the disk and at
 * the recorded result. With a renderer the file is written in the first frame and the call-back
 * comes in the second, so those tests step twice before they read the result. The last test needs
 * no host and checks only how paths are chosen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "platform/host/Screen.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlCanvas.h"
#include "platform/testing/TestHost.h"

using namespace platform;

namespace {

// Draws a red frame with a white corner, and hands each frame to the capture
// between drawing and showing, as the tree walker will.
class PaintingRenderer : public Renderer {
public:
    explicit PaintingRenderer(const DisplayView& view) : m_canvas(SdlCanvas::offscreen(view)) {}
    void draw(Screen*, const DisplayView&) override
    {
        m_canvas->beginFrame({200, 0, 0, 255});
        // The origin is bottom-left: y from 540 to 640 is the top of a 640-high design. At half
        // scale the square covers the top-left 50 by 50 pixels of the image, so pixel (10, 10) is
        // white and (100, 100) is red.
        m_canvas->fillRect({100, 100}, Affine2::translation(0, 540), {255, 255, 255, 255});
        ScreenCapture::instance().frameDrawn(*m_canvas);
        m_canvas->endFrame();
    }

private:
    std::unique_ptr<SdlCanvas> m_canvas;
};

// Gives each test a folder of its own and a host whose renderer feeds the capture. ScreenCapture
// is one instance for the whole process, so it is reset before and after each test.
class CaptureFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart; remove_all clears what an
        // earlier run with the same id may have left.
        dir = std::filesystem::temp_directory_path() / ("orvanta-capture-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host.host().setRenderer(std::make_shared<PaintingRenderer>(*host.host().view()));
        host.host().runWithScreen(Screen::create());
        ScreenCapture::instance().reset();
        ScreenCapture::instance().setPicturesFolder((dir / "Pictures").string());
    }
    void TearDown() override
    {
        ScreenCapture::instance().reset();
        std::filesystem::remove_all(dir);
    }
    ScreenCapture::Callback recorder()
    {
        // Holds a bare pointer to the fixture, so the call-back must not run once the test object
        // is gone.
        return [this](bool success, const std::string& path) { result = std::make_pair(success, path); };
    }

    platform::testing::TestHost host{{480, 320}};
    std::filesystem::path dir;
    // Empty until the call-back runs, which tells "not called yet" from "called with failure".
    std::optional<std::pair<bool, std::string>> result;
};

}  // namespace

TEST_F(CaptureFixture, WritesTheNextFrameAndCallsBackOnTheMainThreadAfterIt)
{
    const std::string path = (dir / "shot.png").string();
    ScreenCapture::instance().captureScreen(recorder(), path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing before the frame";
    host.frame();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(result) << "the call-back waits for the main queue";
    host.frame();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->first);
    EXPECT_EQ(result->second, path);

    const auto image = PixelImage::load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 480);
    EXPECT_EQ(image->height(), 320);
    EXPECT_EQ(image->pixel(10, 10), (Color8{255, 255, 255, 255})) << "design top-left, half scale";
    EXPECT_EQ(image->pixel(100, 100), (Color8{200, 0, 0, 255}));
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST_F(CaptureFixture, AnUnwritablePathReportsFailure)
{
    // The temporary stream closes at the end of this statement, so the file is on disk before any
    // path is tried.
    std::ofstream(dir / "plain-file") << "x";
    const std::string paths[] = {
        (dir / "no-such-folder" / "shot.png").string(),
        (dir / "plain-file" / "shot.png").string(),      // a file where a folder should be; fails for root too
        dir.string(),                                    // a folder
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Without this, the failure recorded for the previous path would pass for this one's.
        result.reset();
        ScreenCapture::instance().captureScreen(recorder(), path);
        host.frame();
        host.frame();
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->first);
        EXPECT_EQ(result->second, path);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "a failed write harms nothing";
}

TEST_F(CaptureFixture, PhoneStorageGoesToThePicturesFolder)
{
    // SetUp names the Pictures folder but does not create it, so this capture also has to make it.
    ScreenCapture::instance().captureScreen(recorder(), "/sdcard/Orvanta-5-4-3-2-1.png");
    host.frame();
    host.frame();
    const std::string expected = (dir / "Pictures" / "Orvanta-5-4-3-2-1.png").string();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->first) << "the folder is made when missing";
    EXPECT_EQ(result->second, expected);
    EXPECT_TRUE(std::filesystem::exists(expected));
}

TEST_F(CaptureFixture, WithoutARendererTheCaptureFails)
{
    host.host().setRenderer(nullptr);
    ScreenCapture::instance().captureScreen(recorder(), (dir / "shot.png").string());
    // One frame is enough here: with nothing to draw, the failure is expected within the first
    // frame, not the second.
    host.frame();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->first);
}

TEST(ScreenCapturePaths, PicturesFolderDefaultsAndMapping)
{
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    // Copied, because the setenv calls below may invalidate the pointer that getenv returned;
    // afterwards xdg serves only as a null test.
    const std::string savedXdg = xdg ? xdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_PICTURES_DIR", "/tmp/xdg-pictures", 1);
    EXPECT_EQ(ScreenCapture::defaultPicturesFolder(), "/tmp/xdg-pictures");
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", "/tmp/someone", 1);
    EXPECT_EQ(ScreenCapture::defaultPicturesFolder(), "/tmp/someone/Pictures");
    setenv("HOME", savedHome.c_str(), 1);
    if (xdg)
        setenv("XDG_PICTURES_DIR", savedXdg.c_str(), 1);

    ScreenCapture& capture = ScreenCapture::instance();
    capture.setPicturesFolder("/tmp/pics");
    // Only the absolute /sdcard/ prefix is mapped. Another absolute path, and a relative one that
    // merely starts with sdcard, come back unchanged.
    EXPECT_EQ(capture.resolvePath("/sdcard/a.png"), "/tmp/pics/a.png");
    EXPECT_EQ(capture.resolvePath("/tmp/b.png"), "/tmp/b.png");
    EXPECT_EQ(capture.resolvePath("sdcard/c.png"), "sdcard/c.png");
    capture.reset();
}
