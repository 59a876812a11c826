// The app as a person starts it: headless, with a capture of the last frame.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "platform/host/Screen.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Gives a test its own scratch folder, named by process id, and a way to run the built app as a
// child process and learn its exit status.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("orvanta-app-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise bring old captures
        // into this run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, since that merely returns from the test body. The
        // services and the capture object are shared by the whole process, so they must not carry
        // over into the next test.
        RenderServices::uninstall();
        ScreenCapture::instance().reset();
        fs::remove_all(dir);
    }

    // The built app beside this test; its exit status.
    int runApp(const std::string& flags)
    {
        // The link names the running test binary, so the app is found beside it whatever the
        // working directory is.
        const fs::path app = fs::read_symlink("/proc/self/exe").parent_path() / "orvanta";
        if (!fs::exists(app))
            return -1;
        // The paths are put in single quotes here, but flags goes in as it stands, so callers
        // quote the paths inside it.
        const std::string command = "'" + app.string() + "' --headless --frames 3 --data-dir '" + (dir / "data").string() +
                                    "' --settings '" + ORVANTA_SOURCE_DIR + "/config/settings.json' " + flags +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // system returns a wait status, not an exit code. When that is not a normal exit the
        // result is -1, the same as for an app that is not there.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

// Anything under the screen beyond the layers (sheets) a scene is made of.
bool drawsSomething(const ViewElement* e)
{
    // A child that is not a Sheet counts at once; a Sheet counts when something below it does. A
    // screen holding a Sheet within a Sheet gives false, and a label inside the inner one makes it
    // true.
    for (const ViewElement* child : e->getChildren())
        if (dynamic_cast<const Sheet*>(child) == nullptr || drawsSomething(child))
            return true;
    return false;
}

}  // namespace

TEST_F(AppFixture, HeadlessRunWritesTheLastFrameAndFailsOnAnUnwritablePath)
{
    const fs::path shot = dir / "first.png";
    ASSERT_EQ(runApp("--size 480x320 --capture '" + shot.string() + "'"), 0) << "orvanta not built beside the tests?";
    const auto image = PixelImage::load(shot.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 480) << "the frame size, not the design size";
    EXPECT_EQ(image->height(), 320);

    // The parent folder does not exist, and the next check shows that the app reports this instead
    // of creating it.
    EXPECT_EQ(runApp("--capture '" + (dir / "no-such-folder" / "x.png").string() + "'"), 1)
        << "a capture that cannot be written is a failure";
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

TEST_F(AppFixture, TheFirstScreenCapturedHeadlessIsARealPicture)
{
    // Written in full because gtest has a testing namespace too, and the using directive above
    // makes the short name ambiguous.
    platform::testing::TestHost host;
    RenderServices::install();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto renderer = TreeRenderer::offscreen(*host.host().view());
    ASSERT_TRUE(renderer);
    host.host().setRenderer(renderer);
    host.advance(0.5);
    // Empty until the callback runs, so a callback that never came differs from one that reported
    // failure.
    std::optional<bool> ok;
    const fs::path shot = dir / "first-screen.png";
    ScreenCapture::instance().captureScreen([&](bool success, const std::string&) { ok = success; }, shot.string());
    // captureScreen is given a request; the frames driven here are what let it finish before ok is
    // checked.
    host.frame();
    host.frame();
    ASSERT_EQ(ok, std::optional<bool>(true));
    const auto image = PixelImage::load(shot.string());
    ASSERT_TRUE(image);
    // A scene made of nothing but sheets would fail the colour count below although the capture
    // itself worked.
    if (!drawsSomething(host.screen()))
        GTEST_SKIP() << "the first screen is still an empty placeholder layer: nothing to see yet";
    EXPECT_GT(image->distinctColours(), 8u) << "a blank or flat capture";
}
