#pragma once

#include <memory>

#include "platform/render/SdlTarget.h"

struct SDL_Surface;

namespace platform {

// A software surface of the frame size: --headless and the tests. Needs no
// display and no video driver.
class OffscreenTarget : public SdlTarget {
public:
    static std::unique_ptr<OffscreenTarget> create(Extent2 frameSize);  // none when the size is not drawable
    ~OffscreenTarget() override;

    void present() override {}   // the surface is the frame
    SDL_Surface* surface() const { return m_surface; }

private:
    OffscreenTarget() = default;
    SDL_Surface* m_surface = nullptr;
};

}  // namespace platform
