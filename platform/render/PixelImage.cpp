/*
 * Keeps an image's pixels either in its own buffer or in a decoded image shared with others, and
 * moves from the second to the first when somebody writes. Reads go through the const data(),
 * which picks the buffer in use; setPixel() and the non-const data() call own() first. Files are
 * read and written through SDL_image, which is held only for the length of the call.
 */
#include "platform/render/PixelImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/render/SdlSystem.h"

namespace platform {

// The buffer's size is worked out from the clamped members, so the class must declare them before
// m_pixels. A negative side counts as 0.
PixelImage::PixelImage(int width, int height, Color8 fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4)
{
    this->fill(0, 0, m_width, m_height, fill);
}

std::shared_ptr<PixelImage> PixelImage::load(const std::string& path)
{
    if (!SdlSystem::acquireImages())
        return nullptr;
    SDL_Surface* surface = IMG_Load(path.c_str());
    auto image = SdlSystem::toImage(surface);
    SDL_FreeSurface(surface);
    SdlSystem::releaseImages();
    return image;
}

std::shared_ptr<const PixelImage> PixelImage::wrap(std::shared_ptr<const DecodedImage> image)
{
    if (!image)
        return nullptr;
    auto out = std::make_shared<PixelImage>();
    // Multiplied as size_t, so a large picture does not overflow int.
    const size_t bytes = static_cast<size_t>(std::max(image->width, 0)) * static_cast<size_t>(std::max(image->height, 0)) * 4;
    if (image->rgba.size() < bytes)
        return out;  // a short buffer is drawn as nothing, never read past its end
    out->m_width = image->width;
    out->m_height = image->height;
    // Moved last, because the lines above still read through the pointer.
    out->m_shared = std::move(image);
    return out;
}

DecodedImage PixelImage::toDecoded() const
{
    DecodedImage out;
    out.width = m_width;
    out.height = m_height;
    const uint8_t* p = data();
    out.rgba.assign(p, p + static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    return out;
}

void PixelImage::own()
{
    if (!m_shared)
        return;
    // Only the picture's bytes are copied, since wrap() accepts a buffer longer than that.
    m_pixels.assign(m_shared->rgba.begin(), m_shared->rgba.begin() + static_cast<std::ptrdiff_t>(
                                                                          static_cast<size_t>(m_width) * m_height * 4));
    // From here data() reads m_pixels, so the copy has to come first.
    m_shared.reset();
}

bool PixelImage::savePng(const std::string& path) const
{
    if (empty() || !SdlSystem::acquireImages())
        return false;
    SDL_Surface* surface = SdlSystem::toSurface(*this);
    // Written beside the target and renamed, so a failed write leaves no half file.
    const std::string partial = path + ".partial";
    bool ok = surface && IMG_SavePNG(surface, partial.c_str()) == 0;
    SDL_FreeSurface(surface);
    SdlSystem::releaseImages();
    if (ok)
        ok = std::rename(partial.c_str(), path.c_str()) == 0;
    // Reached after a failed rename as well, so the partial file does not stay behind.
    if (!ok)
        std::remove(partial.c_str());
    return ok;
}

Color8 PixelImage::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    // Four bytes a pixel, rows without padding: in an image 10 wide, (3, 2) starts at byte 92.
    const uint8_t* p = data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void PixelImage::setPixel(int x, int y, Color8 color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // After the bounds check, so an ignored write does not cost a copy of the shared pixels.
    own();
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void PixelImage::fill(int x, int y, int width, int height, Color8 color)
{
    // Clipped before the loops: x -2 with width 5 paints columns 0 to 2, and an area wholly
    // outside paints nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, m_width), y1 = std::min(y + height, m_height);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col)
            setPixel(col, row, color);
}

size_t PixelImage::distinctColours() const
{
    std::unordered_set<uint32_t> seen;
    const uint8_t* p = data();
    const size_t bytes = static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4;
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        // Copied with memcpy because the bytes need not be aligned for a uint32_t. Alpha is part
        // of the value, so pixels that differ only in alpha count as two colours.
        uint32_t v;
        std::memcpy(&v, p + i, 4);
        seen.insert(v);
    }
    return seen.size();
}

}  // namespace platform
