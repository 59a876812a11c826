#pragma once

#include <memory>

#include "platform/render/SdlTarget.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

// Which SDL renderer draws a headless frame. The software one needs no display and no
// video driver, and its pictures are the tests' reference; the OpenGL ones draw through
// a hidden window of SDL's offscreen video driver (EGL), where a context can be made.
enum class RenderBackend { Software, OpenGL, OpenGLES2 };
const char* backendName(RenderBackend backend);   // SDL's own name of the renderer

// A frame of the launch size drawn without a window: --headless and the tests.
class OffscreenTarget : public SdlTarget {
public:
    // None when the size is not drawable, or the backend has no context here.
    static std::unique_ptr<OffscreenTarget> create(Extent2 frameSize, RenderBackend backend = RenderBackend::Software);
    ~OffscreenTarget() override;

    void present() override;     // returns once the frame is drawn whole
    RenderBackend backend() const { return m_backend; }

private:
    OffscreenTarget() = default;
    bool openContext(int w, int h);
    RenderBackend m_backend = RenderBackend::Software;
    SDL_Surface* m_surface = nullptr;   // the software renderer's frame
    SDL_Window* m_window = nullptr;     // the OpenGL renderers' hidden window and their frame
    SDL_Texture* m_frame = nullptr;
    void (*m_finish)() = nullptr;
    bool m_videoHeld = false;
};

}  // namespace platform
