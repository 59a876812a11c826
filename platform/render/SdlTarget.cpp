/*
 * Reads the renderer's pixels into an image of the frame's size; with no renderer or an empty
 * frame the image returns as constructed.
 */
#include "platform/render/SdlTarget.h"

#include <SDL2/SDL.h>

namespace platform {

PixelImage SdlTarget::readPixels() const
{
    PixelImage image(static_cast<int>(m_frameSize.width), static_cast<int>(m_frameSize.height));
    if (!m_renderer || image.empty())
        return image;
    SDL_Rect all{0, 0, image.width(), image.height()};
    SDL_RenderReadPixels(m_renderer, &all, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch());
    return image;
}

}  // namespace platform
