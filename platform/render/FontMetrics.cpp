#include "platform/render/FontMetrics.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FontLibrary.h"

namespace platform {

int FontMetrics::pixelSize(float size)
{
    if (!(size > 0.0f))
        return 1;
    return static_cast<int>(std::lround(std::min(size, 1024.0f)));
}

float FontMetrics::lineWidth(const std::string& line, const std::string& fontName, float size) const
{
    if (line.empty())
        return 0.0f;
    const int px = pixelSize(size);
    TTF_Font* font = FontLibrary::instance().open(fontName, px);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0)
        return 0.0f;
    return static_cast<float>(w) * size / static_cast<float>(px);  // back to the asked size
}

float FontMetrics::lineHeight(const std::string& fontName, float size) const
{
    const int px = pixelSize(size);
    TTF_Font* font = FontLibrary::instance().open(fontName, px);
    if (!font)
        return 0.0f;
    return static_cast<float>(TTF_FontLineSkip(font)) * size / static_cast<float>(px);
}

TextExtent FontMetrics::measure(const std::string& text, const std::string& fontName, float size) const
{
    if (text.empty())
        return {};
    TextExtent extent;
    size_t start = 0;
    int lines = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        extent.width = std::max(extent.width, lineWidth(line, fontName, size));
        ++lines;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    extent.height = static_cast<float>(lines) * lineHeight(fontName, size);
    return extent;
}

}  // namespace platform
