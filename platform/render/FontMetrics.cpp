/*
 * Measures text with SDL_ttf for sizes that need not be whole. Each measurement opens a face
 * through FontLibrary at pixelSize() and scales the figure by size over that pixel size.
 */
#include "platform/render/FontMetrics.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FontLibrary.h"
#include "platform/view/Utf8.h"

namespace platform {

int FontMetrics::pixelSize(float size)
{
    // Written as a negation so that NaN lands here too. The upper limit matches the clamp in
    // FontLibrary::open(); if they differed, the scaling would use a size the face does not have.
    if (!(size > 0.0f))
        return 1;
    return std::max(1, static_cast<int>(std::lround(std::min(size, 1024.0f))));
}

float FontMetrics::lineWidth(const std::string& utf8Line, const std::string& font, float size) const
{
    if (utf8Line.empty())
        return 0.0f;
    const int px = pixelSize(size);
    TTF_Font* face = FontLibrary::instance().open(font, px);
    int w = 0, h = 0;
    if (!face || TTF_SizeUTF8(face, utf8Line.c_str(), &w, &h) != 0)
        return 0.0f;
    // At size 12.4 the face is opened at 12, and a width of 60 comes back as 62.
    return static_cast<float>(w) * size / static_cast<float>(px);  // back to the asked size
}

float FontMetrics::lineWidth(std::u32string_view line, const std::string& font, float size) const
{
    return lineWidth(Utf8::encode(std::u32string(line)), font, size);
}

float FontMetrics::lineHeight(const std::string& font, float size) const
{
    const int px = pixelSize(size);
    TTF_Font* face = FontLibrary::instance().open(font, px);
    if (!face)
        return TextMetrics::lineHeight(font, size);  // no face at all: keep layouts non-degenerate
    return static_cast<float>(TTF_FontLineSkip(face)) * size / static_cast<float>(px);
}

}  // namespace platform
