#pragma once

#include <string>

#include "platform/render/Affine2.h"
#include "platform/render/Paint.h"
#include "platform/render/PixelImage.h"
#include "platform/view/Geometry.h"

namespace platform {

class BitmapFont;
class TextLayout;

// The drawing calls a tree walker maps each element onto. Every shape is given
// in the element's own space, (0, 0) at its bottom-left and y up, with `world`
// taking it to design space; the canvas maps design space onto the frame
// (y down) itself. Nothing here names SDL, so a walker can be tested against
// a recording canvas.
class Canvas {
public:
    virtual ~Canvas() = default;

    // --- frame
    virtual void beginFrame(Color8 clear) = 0;   // clears, empties the clip stack
    virtual void endFrame() = 0;                 // shows a window frame; an offscreen one stays readable
    virtual PixelImage readFrame() = 0;          // the frame as drawn, in frame pixels

    // --- clipping (scroll panes); a rotated rect clips to its bounds
    virtual void pushClip(Extent2 size, const Affine2& world) = 0;  // intersected with the clip in force
    virtual void popClip() = 0;

    // --- shapes
    virtual void fillRect(Extent2 size, const Affine2& world, Color8 color, uint8_t opacity = 255) = 0;
    virtual void fillGradient(Extent2 size, const Affine2& world, Color8 start, Color8 end, Point2 along,
                              uint8_t opacity = 255) = 0;  // start at the side `along` points away from
    virtual void drawImage(const ImageRef& image, const ImageRect& source, Extent2 size, const Affine2& world,
                           const Paint& paint) = 0;        // the source stretched over size
    virtual void drawNineSlice(const ImageRef& image, const ImageRect& source, const Insets& caps, Extent2 size,
                               const Affine2& world, const Paint& paint,
                               float capScale = 1.0f) = 0;  // caps keep source pixels x capScale
    virtual void drawRadial(const ImageRef& image, const ImageRect& source, Extent2 size, float percent,
                            bool reverse, const Affine2& world,
                            const Paint& paint) = 0;  // a sector from 12 o'clock, clockwise unless reverse
    virtual void drawText(const TextLayout& layout, const TextStyle& style, const Affine2& world,
                          const Paint& paint) = 0;   // each line at its origin, as the layout placed it
    virtual void drawBitmapText(const BitmapFont& font, const std::string& line, float scale,
                                const Affine2& world, const Paint& paint) = 0;  // one line, baseline box at (0, 0); font pixels x scale
};

}  // namespace platform
