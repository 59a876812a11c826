#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/store/TextureStore.h"

namespace platform {

// What stands in for an image the project has no art for: the texture store's
// one placeholder size, a colour that follows from the name (so a screen looks
// the same every run), and the file name written on it. The layout scales it
// like any image. Card names get a drawn card instead (CardFaceArt).
class PlaceholderArt {
public:
    static constexpr int kWidth = static_cast<int>(TextureStore::kPlaceholderSize.width);
    static constexpr int kHeight = static_cast<int>(TextureStore::kPlaceholderSize.height);

    static std::shared_ptr<PixelImage> make(const std::string& name);   // never none
    static TextureStore::PlaceholderPainter painter();                   // for TextureStore::setPlaceholderPainter
    static Color8 colourFor(const std::string& name);                   // opaque, light enough for dark text

    // Writes one line of text with its top-left at (x, y), blended over the image;
    // returns its width in pixels (0 when no face loads).
    static int stampText(PixelImage& image, const std::string& text, const std::string& fontName, int pixelSize,
                         Color8 colour, int x, int y);
    static int textWidth(const std::string& text, const std::string& fontName, int pixelSize);
};

}  // namespace platform
