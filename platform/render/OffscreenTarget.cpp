#include "platform/render/OffscreenTarget.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {
constexpr int kMaxSide = 8192;  // a typo in --size must not allocate gigabytes
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(Extent2 frameSize)
{
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return nullptr;
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target->m_surface)
        return nullptr;
    target->m_renderer = SDL_CreateSoftwareRenderer(target->m_surface);
    if (!target->m_renderer)
        return nullptr;
    target->m_frameSize = {static_cast<float>(w), static_cast<float>(h)};
    return target;
}

OffscreenTarget::~OffscreenTarget()
{
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

}  // namespace platform
