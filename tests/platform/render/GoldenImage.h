#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontMetrics.h"
#include "platform/render/PixelImage.h"
#include "platform/view/TextMetrics.h"

namespace platform::testing {

// Compares a frame with tests/platform/render/golden/<name>.png: a pixel is off
// when any channel differs by more than `tolerance`, and the match fails when
// more than `maxOffFraction` of the pixels are off (font rasterisers differ by
// a shade at glyph edges). ORVANTA_UPDATE_GOLDEN=1 rewrites the golden instead.
// A failure leaves the frame and a diff in the temporary folder and says where.
::testing::AssertionResult matchesGolden(const PixelImage& frame, const std::string& name, int tolerance = 24,
                                         double maxOffFraction = 0.01);

// Layouts measured with the faces the canvas draws, for as long as it lives.
struct RealTextMetrics {
    RealTextMetrics() { TextMetrics::install(std::make_shared<FontMetrics>()); }
    ~RealTextMetrics() { TextMetrics::install(nullptr); }
    RealTextMetrics(const RealTextMetrics&) = delete;
    RealTextMetrics& operator=(const RealTextMetrics&) = delete;
};

}  // namespace platform::testing
