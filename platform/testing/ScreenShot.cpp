/*
 * Checks the layout of the running tree, has the next frame written to a file, then loads that
 * file again to count its colours, so the count rests on what reached the disk. A layout fault is
 * reported but does not stop the capture. Environment variables decide whether the tree is printed
 * and where pictures are kept.
 */
#include "platform/testing/ScreenShot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/DebugLog.h"
#include "platform/host/DisplayView.h"
#include "platform/host/Screen.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/PixelImage.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/TestHost.h"

namespace platform::testing {

void checkLayout(TestHost& host, const std::string& path)
{
    const std::string shot = std::filesystem::path(path).filename().string();
    const Extent2 visible = host.host().view() ? host.host().view()->visibleSize() : Extent2{960, 640};
    std::vector<std::string> faults;
    for (const LayoutCheck::Fault& f :
         LayoutCheck::check(host.screen(), {0, 0, visible.width, visible.height}, &host.host().motions()))
        faults.push_back(LayoutCheck::line(f));
    if (faults.empty())
        return;
    // This is null while no test is running, and a failure would then belong to no test, so the
    // faults go to the log instead.
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        std::string report;
        for (const std::string& f : faults)
            report += "\n  " + f;
        ADD_FAILURE() << "the layout of " << shot << ":" << report;
        return;
    }
    for (const std::string& f : faults)  // a log line holds no line break
        DebugLog::warn("the layout of %s: %s", shot.c_str(), f.c_str());
}

size_t captureScreen(TestHost& host, const std::string& path)
{
    checkLayout(host, path);
    if (std::getenv("ORVANTA_LAYOUT_DUMP"))
        std::fprintf(stderr, "=== tree of %s\n%s\n", path.c_str(), host.dumpTree().c_str());
    // Empty until the call-back runs, so a capture that has not answered after the two frames
    // counts as failed, like one that answers false.
    std::optional<bool> ok;
    ScreenCapture::instance().captureScreen([&](bool success, const std::string&) { ok = success; }, path);
    host.frame();
    host.frame();  // the call-back runs in the frame after the one drawn
    if (!ok.value_or(false))
        return 0;
    const auto shot = PixelImage::load(path);
    if (!shot)
        return 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < shot->height(); y += 3)
        for (int x = 0; x < shot->width(); x += 3) {
            const Color8 c = shot->pixel(x, y);
            // Packs the channels into one number without alpha: red 1, green 2, blue 3 gives
            // 0x010203.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    return colours.size();
}

bool keepShots() { return std::getenv("ORVANTA_SHOT_DIR") != nullptr; }

std::string shotFolder(const std::string& name)
{
    const char* keep = std::getenv("ORVANTA_SHOT_DIR");
    // The process id keeps test programs that run side by side out of each other's folders; a kept
    // folder has no such part, so a later run uses the same one again.
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) / name
                                           : std::filesystem::temp_directory_path() /
                                                 ("orvanta-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace platform::testing
