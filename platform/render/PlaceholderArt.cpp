/*
 * Paints the picture shown in place of a missing one. painter() returns the function the texture
 * store calls with a name: it tries a drawn card first and otherwise make(), which fills a tile
 * with a colour derived from the name and writes the name on it. textWidth() and stampText() open
 * the same face for the same arguments, so lines broken by measured width fit when stamped;
 * CardFaceArt draws its text with them too.
 */
#include "platform/render/PlaceholderArt.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/CardFaceArt.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SdlSystem.h"
#include "platform/view/Utf8.h"

namespace platform {

namespace {

// The 32-bit FNV-1a hash, which relies on unsigned wrap-around. A name keeps its colour from run
// to run, which std::hash does not promise.
uint32_t fnv1a(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}

// Expects k from 0 to 1, as a larger one could push a channel past what a byte holds. Fractions
// are dropped: 101 at 0.6 gives 60.
Color8 darker(Color8 c, float k)
{
    return {static_cast<uint8_t>(c.r * k), static_cast<uint8_t>(c.g * k), static_cast<uint8_t>(c.b * k), c.a};
}

}  // namespace

Color8 PlaceholderArt::colourFor(const std::string& name)
{
    // A hue from the name at a fixed pastel saturation and value.
    const float hue = static_cast<float>(fnv1a(name) % 360u);
    const float s = 0.45f, v = 0.90f;
    // The usual HSV to RGB steps: c is the spread between the strongest and weakest channel, x the
    // middle one, and m lifts all three. Hue 90 makes x half of c, so red is 178, blue 126 and
    // green the strongest.
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) { r = c; g = x; }
    else if (hue < 120) { r = x; g = c; }
    else if (hue < 180) { g = c; b = x; }
    else if (hue < 240) { g = x; b = c; }
    else if (hue < 300) { r = x; b = c; }
    else { r = c; b = x; }
    auto byte = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255.0f)); };
    return {byte(r), byte(g), byte(b), 255};
}

int PlaceholderArt::textWidth(const std::string& text, const std::string& fontName, int pixelSize)
{
    TTF_Font* font = FontLibrary::instance().open(fontName, pixelSize);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

int PlaceholderArt::stampText(PixelImage& image, const std::string& text, const std::string& fontName,
                              int pixelSize, Color8 colour, int x, int y)
{
    TTF_Font* font = FontLibrary::instance().open(fontName, pixelSize);
    if (!font || text.empty())
        return 0;
    // Rendered opaque; the colour's own alpha is applied once, in the blend below.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), {colour.r, colour.g, colour.b, 255});
    auto glyphs = SdlSystem::toImage(rendered);
    SDL_FreeSurface(rendered);
    if (!glyphs)
        return 0;
    for (int row = 0; row < glyphs->height(); ++row)
        for (int col = 0; col < glyphs->width(); ++col) {
            const Color8 src = glyphs->pixel(col, row);
            // Glyph coverage times the colour's alpha: 128 and 128 give 64.
            const int alpha = src.a * colour.a / 255;
            if (alpha == 0)
                continue;
            // Text may hang over the edge, since pixel() reads transparent black out there and
            // setPixel() ignores the write.
            const Color8 dst = image.pixel(x + col, y + row);
            // The 127 rounds to nearest: 30 over 200 at alpha 128 gives 115, where plain division
            // would give 114.
            auto over = [alpha](int s, int d) { return static_cast<uint8_t>((s * alpha + d * (255 - alpha) + 127) / 255); };
            image.setPixel(x + col, y + row,
                           {over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b),
                            static_cast<uint8_t>(alpha + dst.a * (255 - alpha) / 255)});
        }
    return glyphs->width();
}

std::shared_ptr<PixelImage> PlaceholderArt::make(const std::string& name)
{
    const Color8 fill = colourFor(name);
    auto image = std::make_shared<PixelImage>(kWidth, kHeight, darker(fill, 0.6f));
    image->fill(1, 1, kWidth - 2, kHeight - 2, fill);

    // The file's own name without folders, in as many lines as fit, cut short after the last.
    const size_t slash = name.find_last_of('/');
    // Split by code points, so a line break cannot cut a multi-byte letter in two.
    const std::u32string rest = Utf8::decode(slash == std::string::npos ? name : name.substr(slash + 1));
    constexpr int kPx = 10;
    constexpr int kLineStep = kPx * 5 / 4;
    const int room = kWidth - 4;
    std::vector<std::string> lines;
    size_t at = 0;
    const size_t maxLines = static_cast<size_t>((kHeight - 4) / kLineStep);
    while (at < rest.size() && lines.size() < maxLines) {
        // Each line takes at least one character, even one wider than the room, so that the text
        // always moves on.
        size_t n = 1;
        while (at + n < rest.size() && textWidth(Utf8::encode(rest.substr(at, n + 1)), "", kPx) <= room)
            ++n;
        lines.push_back(Utf8::encode(rest.substr(at, n)));
        at += n;
    }
    const int top = (kHeight - static_cast<int>(lines.size()) * kLineStep) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = textWidth(lines[i], "", kPx);
        stampText(*image, lines[i], "", kPx, {30, 30, 30, 255}, (kWidth - w) / 2, top + static_cast<int>(i) * kLineStep);
    }
    return image;
}

TextureStore::PlaceholderPainter PlaceholderArt::painter()
{
    return [](const std::string& name, Extent2) -> std::shared_ptr<const DecodedImage> {
        // The card comes first because make() accepts any name and would leave it no turn. The
        // requested size is not used: both kinds are kWidth by kHeight.
        std::shared_ptr<PixelImage> art = CardFaceArt::make(name);
        if (!art)
            art = make(name);
        return std::make_shared<const DecodedImage>(art->toDecoded());
    };
}

}  // namespace platform
