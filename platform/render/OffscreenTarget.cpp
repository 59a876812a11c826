/*
 * Sets up a frame to draw into with no visible window. create() checks the size and either puts a
 * software renderer on a surface or has openContext() build a hidden window, an accelerated
 * renderer and a target texture. Either route can stop halfway, and the destructor then releases
 * whatever was made. present() matters for the hidden window only, where drawing is queued.
 */
#include "platform/render/OffscreenTarget.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/base/DebugLog.h"
#include "platform/render/SdlSystem.h"

namespace platform {

namespace {

constexpr int kMaxSide = 8192;  // a typo in --size must not allocate gigabytes

int driverIndex(const char* name)
{
    // The position in SDL's list is what SDL_CreateRenderer takes. It reads -1 as "the first that
    // fits", so the caller has to stop on -1 or it could get another backend.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

// The video subsystem up without a display: SDL's offscreen driver, unless a window's is already up.
bool acquireHeadlessVideo()
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);   // over SDL_VIDEODRIVER too
    const bool up = SdlSystem::acquireVideo();
    // The driver is chosen while the video subsystem starts, so the hint is needed for that call
    // only. Left set, it would steer a later start to the offscreen driver as well.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return up;
}

}  // namespace

const char* backendName(RenderBackend backend)
{
    switch (backend) {
    case RenderBackend::OpenGL: return "opengl";
    case RenderBackend::OpenGLES2: return "opengles2";
    case RenderBackend::Software: break;
    }
    return "software";
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(Extent2 frameSize, RenderBackend backend)
{
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return nullptr;
    // Held by the unique_ptr from the start, so each early return below runs the destructor on the
    // half-built target. The private constructor rules out make_unique.
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->m_backend = backend;
    if (backend != RenderBackend::Software) {
        if (!target->openContext(w, h))
            return nullptr;
    } else {
        target->m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!target->m_surface)
            return nullptr;
        target->m_renderer = SDL_CreateSoftwareRenderer(target->m_surface);
        if (!target->m_renderer)
            return nullptr;
    }
    target->m_frameSize = {static_cast<float>(w), static_cast<float>(h)};
    return target;
}

bool OffscreenTarget::openContext(int w, int h)
{
    const int index = driverIndex(backendName(m_backend));
    if (index < 0 || !acquireHeadlessVideo())
        return false;
    // Set before anything else can fail, so the destructor gives the video subsystem back on the
    // error paths too.
    m_videoHeld = true;
    m_window = SDL_CreateWindow("", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) {
        DebugLog::debug("render: no %s context: %s", backendName(m_backend), SDL_GetError());
        return false;
    }
    // Copies of one texture in a row go to the GPU as one batch.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    m_renderer = SDL_CreateRenderer(m_window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer) {
        DebugLog::debug("render: no %s renderer: %s", backendName(m_backend), SDL_GetError());
        return false;
    }
    // As the render target, the texture receives the drawing in place of the window's back buffer.
    m_frame = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!m_frame || SDL_SetRenderTarget(m_renderer, m_frame) != 0) {
        DebugLog::debug("render: %s cannot draw offscreen: %s", backendName(m_backend), SDL_GetError());
        return false;
    }
    // Looked up at run time, once the renderer has its context, so nothing here links against
    // OpenGL. It may be null, which present() checks.
    m_finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return true;
}

OffscreenTarget::~OffscreenTarget()
{
    // Taken down in reverse of creation: the texture belongs to the renderer, the renderer draws
    // on the window or the surface, and the window needs the video subsystem.
    if (m_frame)
        SDL_DestroyTexture(m_frame);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    if (m_videoHeld)
        SdlSystem::releaseVideo();
}

void OffscreenTarget::present()
{
    if (!m_window || !m_renderer)
        return;   // the software surface is the frame as soon as it is drawn
    // The flush hands SDL's queued commands to OpenGL, and the finish call then waits for them. In
    // the other order the batch still in SDL's queue would not be waited for.
    SDL_RenderFlush(m_renderer);
    if (m_finish)
        m_finish();
}

}  // namespace platform
