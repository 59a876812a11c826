/*
 * Compares a rendered frame with a stored picture, or rewrites that picture when the environment
 * asks for it. The checks run from cheap to costly: the golden must load, the sizes must agree,
 * and only then are pixels compared while a diff image is built alongside. The diff reaches the
 * disk only when the match fails.
 */
#include "tests/platform/render/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace platform::testing {

::testing::AssertionResult matchesGolden(const PixelImage& frame, const std::string& name, int tolerance,
                                         double maxOffFraction)
{
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(ORVANTA_SOURCE_DIR) / "tests/platform/render/golden" / (name + ".png");
    const char* update = std::getenv("ORVANTA_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites; any other value still compares.
    if (update && std::string(update) == "1") {
        if (!frame.savePng(golden.string()))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    const auto expected = PixelImage::load(golden.string());
    if (!expected)
        return ::testing::AssertionFailure() << "no golden " << golden << " (ORVANTA_UPDATE_GOLDEN=1 writes it)";
    // Has to come before the pixel loop, which reads both images at the same coordinates.
    if (expected->width() != frame.width() || expected->height() != frame.height())
        return ::testing::AssertionFailure() << name << ": size " << frame.width() << "x" << frame.height()
                                             << ", golden " << expected->width() << "x" << expected->height();
    PixelImage diff(frame.width(), frame.height(), {0, 0, 0, 255});
    size_t off = 0;
    int worst = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Color8 a = frame.pixel(x, y), b = expected->pixel(x, y);
            // The worst of the four channels decides, alpha included: (10, 20, 30, 255) against
            // (10, 50, 30, 255) gives 30, which is off at the default tolerance of 24.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            worst = std::max(worst, d);
            if (d > tolerance) {
                ++off;
                diff.setPixel(x, y, {255, 0, 255, 255});
            }
        }
    // The casts avoid an integer division, which would give 0 for a partial mismatch. At the
    // default limit a 480 x 320 frame has 153600 pixels and may have 1536 of them off.
    const double fraction = static_cast<double>(off) / (static_cast<double>(frame.width()) * frame.height());
    if (fraction <= maxOffFraction)
        return ::testing::AssertionSuccess();
    const fs::path out = fs::temp_directory_path() / "orvanta-golden";
    // The overload with an error code does not throw when the folder cannot be made, so the
    // mismatch itself is still reported.
    std::error_code error;
    fs::create_directories(out, error);
    frame.savePng((out / (name + ".actual.png")).string());
    diff.savePng((out / (name + ".diff.png")).string());
    return ::testing::AssertionFailure() << name << ": " << off << " pixels off (worst channel difference " << worst
                                         << "); frame and diff in " << out;
}

}  // namespace platform::testing
