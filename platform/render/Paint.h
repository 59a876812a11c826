#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Values the drawing calls take. Colours are straight (not premultiplied) 8-bit RGBA.
struct Color8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color8& o) const = default;
};

// How an image or a text is laid on: a tint that multiplies its colours, and the
// element's opacity (already multiplied down the tree by the walker).
struct Paint {
    Color8 tint{255, 255, 255, 255};   // the alpha of the tint is not used
    uint8_t opacity = 255;
    bool flipX = false;
    bool flipY = false;
    bool additive = false;             // glow effects; normal alpha blending otherwise
};

// A part of an image in its own pixels, y down from its top-left; empty means all of it.
struct ImageRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

// Caps of a nine-slice in source pixels: the parts that keep their size.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The face and colour of a laid-out text; the lines and where they sit come from a TextLayout.
struct TextStyle {
    std::string fontName;              // a family from the layout or a .ttf path; empty: the system font
    float size = 12.0f;                // design units
    Color8 color{255, 255, 255, 255};
};

}  // namespace platform
