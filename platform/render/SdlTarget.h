#pragma once

#include "platform/render/PixelImage.h"
#include "platform/view/Geometry.h"

struct SDL_Renderer;

namespace platform {

// Where an SdlCanvas draws: an SDL renderer whose output is a frame of the
// size fixed at launch, in pixels.
class SdlTarget {
public:
    virtual ~SdlTarget() = default;
    SdlTarget(const SdlTarget&) = delete;
    SdlTarget& operator=(const SdlTarget&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    Extent2 frameSize() const { return m_frameSize; }
    virtual void present() = 0;
    PixelImage readPixels() const;   // the frame at its own size

protected:
    SdlTarget() = default;
    SDL_Renderer* m_renderer = nullptr;
    Extent2 m_frameSize;
};

}  // namespace platform
