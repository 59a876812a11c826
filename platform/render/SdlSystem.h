#pragma once

#include <memory>

struct SDL_Surface;

namespace platform {

class PixelImage;

// Reference-counted start and stop of the SDL parts the backend uses, so the
// canvas, the fonts, the sound and the tests can each hold what they need.
// Offscreen drawing needs no video subsystem at all: it works with no display.
class SdlSystem {
public:
    static bool acquireVideo();    // false when no video driver starts
    static void releaseVideo();
    static bool acquireAudio();    // false when no audio driver starts
    static void releaseAudio();
    static bool acquireText();     // SDL_ttf
    static void releaseText();
    static bool acquireImages();   // SDL_image decoders
    static void releaseImages();

    // Copies between SDL surfaces and our images, in RGBA order.
    static std::shared_ptr<PixelImage> toImage(SDL_Surface* surface);  // none for a null surface
    static SDL_Surface* toSurface(const PixelImage& image);            // caller frees
};

}  // namespace platform
