#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Paint.h"
#include "platform/store/DecodedImage.h"

namespace platform {

// A decoded image: 8-bit RGBA, rows from the top. What the texture store keeps
// and what the canvas uploads; a capture reads a frame back into one.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Color8 fill = {0, 0, 0, 0});

    static std::shared_ptr<PixelImage> load(const std::string& path);  // none when missing or undecodable
    static std::shared_ptr<const PixelImage> wrap(std::shared_ptr<const DecodedImage> image);  // shares the pixels; none for none
    DecodedImage toDecoded() const;                                    // a copy, for the texture store
    bool savePng(const std::string& path) const;  // false when the file cannot be written

    // --- pixels
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    uint8_t* data() { own(); return m_pixels.data(); }
    const uint8_t* data() const { return m_shared ? m_shared->rgba.data() : m_pixels.data(); }
    int pitch() const { return m_width * 4; }
    Color8 pixel(int x, int y) const;           // transparent black outside
    void setPixel(int x, int y, Color8 color);  // ignored outside
    void fill(int x, int y, int width, int height, Color8 color);
    size_t distinctColours() const;

private:
    void own();   // a wrapped image copies the pixels before its first change

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    std::shared_ptr<const DecodedImage> m_shared;   // the texture store's pixels, not copied while unchanged
};

using ImageRef = std::shared_ptr<const PixelImage>;

}  // namespace platform
