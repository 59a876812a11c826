#include "platform/testing/ScreenShot.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <unistd.h>

#include "platform/media/ScreenCapture.h"
#include "platform/render/PixelImage.h"
#include "platform/testing/TestHost.h"

namespace platform::testing {

size_t captureScreen(TestHost& host, const std::string& path)
{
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
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    return colours.size();
}

bool keepShots() { return std::getenv("ORVANTA_SHOT_DIR") != nullptr; }

std::string shotFolder(const std::string& name)
{
    const char* keep = std::getenv("ORVANTA_SHOT_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep)
                                           : std::filesystem::temp_directory_path() /
                                                 ("orvanta-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace platform::testing
