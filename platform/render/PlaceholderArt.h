#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace platform {

// What stands in for an image the project has no art for: one fixed size, a
// colour that follows from the name (so a screen looks the same every run), and
// the file name written on it. The layout scales it like any image.
class PlaceholderArt {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;

    static std::shared_ptr<PixelImage> make(const std::string& name);   // never none
    static Color8 colourFor(const std::string& name);                   // opaque, light enough for dark text

    // Writes one line of text with its top-left at (x, y), blended over the image;
    // returns its width in pixels (0 when no face loads).
    static int stampText(PixelImage& image, const std::string& text, const std::string& fontName, int pixelSize,
                         Color8 colour, int x, int y);
    static int textWidth(const std::string& text, const std::string& fontName, int pixelSize);
};

}  // namespace platform
