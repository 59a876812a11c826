// The OpenGL renderers draw the same pictures as the software one, within a tolerance:
// filtering and edge coverage differ by a shade, a misplaced or mis-coloured part does not.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/OffscreenTarget.h"
#include "platform/render/SdlCanvas.h"
#include "platform/view/TextLayout.h"
#include "tests/platform/render/GoldenImage.h"

using namespace platform;

// Mesa's EGL and its drivers keep allocations for the life of the process and are unloaded
// with SDL's video: held loaded here so the leak checker can name them, and let them be.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libEGL_mesa.so\nleak:libEGL.so\nleak:swrast_dri.so\nleak:libglapi.so\nleak:libGLdispatch.so\n"
           "leak:libLLVM\nleak:libgallium\n";
}

namespace {

constexpr int kWidth = 240, kHeight = 160;

const bool kMesaHeld = [] {
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);   // absent where Mesa is: the comparison then skips
    return true;
}();

ImageRef quadrantImage()
{
    auto image = std::make_shared<PixelImage>(32, 32);
    image->fill(0, 0, 16, 16, {250, 250, 250, 255});
    image->fill(16, 0, 16, 16, {240, 200, 40, 255});
    image->fill(0, 16, 16, 16, {40, 160, 240, 255});
    image->fill(16, 16, 16, 16, {200, 60, 200, 128});
    return image;
}

ImageRef ringImage()
{
    auto image = std::make_shared<PixelImage>(24, 24, Color8{128, 128, 128, 255});
    image->fill(0, 0, 24, 6, {220, 30, 30, 255});
    image->fill(0, 18, 24, 6, {30, 200, 30, 255});
    return image;
}

// Every kind of call the tables make: fills, a gradient, plain, scaled, turned, tinted and
// see-through images, a nine-slice, a clip and a line of text. Drawn twice, as a frame seen
// again is drawn from the copies kept of it.
PixelImage sceneOn(SdlCanvas& canvas)
{
    const ImageRef quad = quadrantImage(), ring = ringImage();
    TextLayout::Options line;
    line.font = "DejaVu Sans";
    line.size = 16;
    TextStyle style;
    style.fontName = line.font;
    style.size = line.size;
    style.color = {255, 220, 0, 255};
    const TextLayout text = TextLayout::layout("Tiến lên · 125.000 đ", line);
    for (int pass = 0; pass < 2; ++pass) {
        canvas.beginFrame({20, 60, 30, 255});
        canvas.fillGradient({kWidth, 40}, Affine2::translation(0, 120), {10, 80, 40, 255}, {60, 20, 20, 255}, {0, 1});
        canvas.fillRect({60, 30}, Affine2::translation(170, 10), {0, 0, 0, 255}, 120);
        canvas.drawImage(quad, {}, {32, 32}, Affine2::translation(10, 10), {});
        canvas.drawImage(quad, {}, {64, 48}, Affine2::translation(50, 10), {});
        canvas.drawImage(quad, {}, {40, 40}, Affine2::translation(140, 70) * Affine2::rotation(17.0f), {});
        Paint tinted;
        tinted.tint = {255, 120, 120, 255};
        tinted.opacity = 180;
        canvas.drawImage(quad, {}, {32, 32}, Affine2::translation(190, 60), tinted);
        canvas.drawNineSlice(ring, {}, {6, 6, 6, 6}, {90, 30}, Affine2::translation(10, 70), {});
        canvas.pushClip({50, 20}, Affine2::translation(120, 10));
        canvas.drawImage(quad, {}, {48, 48}, Affine2::translation(110, 0), {});
        canvas.popClip();
        canvas.drawText(text, style, Affine2::translation(10, 125), {});
        canvas.endFrame();
    }
    return canvas.readFrame();
}

std::unique_ptr<SdlCanvas> canvasOn(RenderBackend backend)
{
    auto target = OffscreenTarget::create({kWidth, kHeight}, backend);
    return target ? std::make_unique<SdlCanvas>(std::move(target), 1.0f, 1.0f) : nullptr;
}

class RendererCompare : public ::testing::TestWithParam<RenderBackend> {
protected:
    platform::testing::RealTextMetrics metrics;
};

TEST_P(RendererCompare, DrawsTheSoftwareRenderersPicture)
{
    ASSERT_TRUE(kMesaHeld);
    auto reference = canvasOn(RenderBackend::Software);
    ASSERT_TRUE(reference);
    const PixelImage expected = sceneOn(*reference);

    auto canvas = canvasOn(GetParam());
    if (!canvas)
        GTEST_SKIP() << "no " << backendName(GetParam()) << " context can be made here (EGL on Mesa)";
    const PixelImage actual = sceneOn(*canvas);
    ASSERT_EQ(actual.width(), kWidth);
    ASSERT_EQ(actual.height(), kHeight);

    // Edges of the turned and scaled images land a pixel either way; a fill or a part in
    // the wrong place is thousands of pixels off.
    int off = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color8 a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (std::abs(a.r - e.r) > 40 || std::abs(a.g - e.g) > 40 || std::abs(a.b - e.b) > 40)
                ++off;
        }
    EXPECT_LT(off, kWidth * kHeight * 3 / 100) << backendName(GetParam()) << ": " << off << " pixels off";
    if (const char* dir = std::getenv("ORVANTA_SHOT_DIR")) {
        expected.savePng(std::string(dir) + "/renderers_software.png");
        actual.savePng(std::string(dir) + "/renderers_" + backendName(GetParam()) + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererCompare,
                         ::testing::Values(RenderBackend::OpenGL, RenderBackend::OpenGLES2),
                         [](const auto& info) { return std::string(backendName(info.param)); });

}  // namespace
