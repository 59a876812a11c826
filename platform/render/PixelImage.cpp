#include "platform/render/PixelImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/render/SdlSystem.h"

namespace platform {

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
    if (!ok)
        std::remove(partial.c_str());
    return ok;
}

Color8 PixelImage::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelImage::setPixel(int x, int y, Color8 color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void PixelImage::fill(int x, int y, int width, int height, Color8 color)
{
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, m_width), y1 = std::min(y + height, m_height);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col)
            setPixel(col, row, color);
}

size_t PixelImage::distinctColours() const
{
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < m_pixels.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, &m_pixels[i], 4);
        seen.insert(v);
    }
    return seen.size();
}

}  // namespace platform
