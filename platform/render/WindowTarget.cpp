/*
 * Opens a window with a renderer and a fixed-size texture that stays the render target between
 * frames. present() copies that texture into the window and then makes it the target again. The
 * area and output size it records on the way are what pointer positions are later mapped with.
 */
#include "platform/render/WindowTarget.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/DebugLog.h"
#include "platform/render/SdlSystem.h"

namespace platform {

std::unique_ptr<WindowTarget> WindowTarget::create(const std::string& title, Extent2 frameSize)
{
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    if (w <= 0 || h <= 0)
        return nullptr;
    // Owned from the start, so each early return below lets the destructor free just what has been
    // made so far.
    std::unique_ptr<WindowTarget> target(new WindowTarget());
    if (!SdlSystem::acquireVideo())
        return nullptr;
    // Set only after the acquire succeeds, which keeps the destructor's release paired with it.
    target->m_videoHeld = true;
    target->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!target->m_window) {
        DebugLog::warn("render: no window: %s", SDL_GetError());
        return nullptr;
    }
    target->m_renderer = SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!target->m_renderer)  // no GPU: the window's own surface
        target->m_renderer = SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!target->m_renderer) {
        DebugLog::warn("render: no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    target->m_frame = SDL_CreateTexture(target->m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target->m_frame || SDL_SetRenderTarget(target->m_renderer, target->m_frame) != 0) {
        DebugLog::warn("render: the window's renderer cannot draw offscreen: %s", SDL_GetError());
        return nullptr;
    }
    target->m_frameSize = {static_cast<float>(w), static_cast<float>(h)};
    return target;
}

// Runs in reverse order of creation: destroying a renderer also frees its textures, so the frame
// has to go first.
WindowTarget::~WindowTarget()
{
    if (m_frame)
        SDL_DestroyTexture(m_frame);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoHeld)
        SdlSystem::releaseVideo();
}

void WindowTarget::present()
{
    if (!m_renderer || !m_frame)
        return;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_shownArea = fitted();  // the window's size is the output only while no target is set
    SDL_GetRendererOutputSize(m_renderer, &m_outputSize.x, &m_outputSize.y);
    SDL_RenderCopy(m_renderer, m_frame, nullptr, &m_shownArea);
    SDL_RenderPresent(m_renderer);
    // Drawing for the next frame must land in the texture again, not in the window.
    SDL_SetRenderTarget(m_renderer, m_frame);
}

SDL_Rect WindowTarget::fitted() const
{
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    // The smaller ratio fits both sides: 800x600 in 2000x1200 gives min(2.5, 2) = 2, so 1600x1200
    // with 200 pixels left over at each side.
    const float scale = std::min(ow / m_frameSize.width, oh / m_frameSize.height);
    const int w = static_cast<int>(std::lround(m_frameSize.width * scale));
    const int h = static_cast<int>(std::lround(m_frameSize.height * scale));
    return {(ow - w) / 2, (oh - h) / 2, w, h};
}

uint32_t WindowTarget::windowId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

}  // namespace platform
