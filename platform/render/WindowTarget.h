#pragma once

#include <SDL2/SDL_rect.h>

#include <memory>
#include <string>

#include "platform/render/SdlTarget.h"

struct SDL_Window;
struct SDL_Texture;

namespace platform {

// A resizable window opened at the frame size (--size). Drawing goes to a
// texture of that size, which present() shows scaled to fit the window,
// letterboxed: a resize changes neither the design size nor the content scale,
// and a capture reads the frame at the launch size.
class WindowTarget : public SdlTarget {
public:
    static std::unique_ptr<WindowTarget> create(const std::string& title, Extent2 frameSize);  // none without a display
    ~WindowTarget() override;

    void present() override;
    SDL_Window* window() const { return m_window; }
    uint32_t windowId() const;
    SDL_Rect shownArea() const { return m_shownArea; }   // where the last frame shown sits, in output pixels
    SDL_Point outputSize() const { return m_outputSize; } // the window's pixels when it was last shown

private:
    WindowTarget() = default;
    SDL_Rect fitted() const;
    SDL_Window* m_window = nullptr;
    SDL_Texture* m_frame = nullptr;   // the render target every frame is drawn into
    SDL_Rect m_shownArea{0, 0, 0, 0};
    SDL_Point m_outputSize{0, 0};
    bool m_videoHeld = false;
};

}  // namespace platform
