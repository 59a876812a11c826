/*
 * Drains SDL's event queue and turns each event into calls on the router. poll() hands the events
 * one by one to handle(), which maps positions through toDesign() and gives every finger its own
 * touch id through touchId(). The button and finger state kept between events pairs each touch's
 * end with its beginning. Text input is brought in line with the router before the queue is read
 * and after an event is handled.
 */
#include "platform/render/WindowInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/host/DisplayView.h"
#include "platform/input/InputRouter.h"
#include "platform/render/WindowTarget.h"

namespace platform {

WindowInput::WindowInput(InputRouter& router, const DisplayView& view, const WindowTarget& window)
    : m_router(router), m_view(view), m_window(window)
{
}

// Example: a 1000x600 window with 2000x1200 output pixels shows an 800x600 frame at x 200,
// 1600x1200 large. Window point (500, 150) is pixel (1000, 300), frame point (400, 150), and at
// content scale 1 design point (400, 450). Nothing is clamped, so a point in the left bar comes
// out with a negative x.
Point2 WindowInput::toDesign(float windowX, float windowY) const
{
    // Window points to renderer pixels (they differ on high-density screens), then out of the letterbox.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window.window(), &ww, &wh);
    // Read when the frame was shown: while the frame texture is the target, SDL reports its size instead.
    int ow = m_window.outputSize().x, oh = m_window.outputSize().y;
    // Before the first present the stored output size is zero; the window's own size then makes
    // the pixel ratio 1.
    if (ow <= 0 || oh <= 0) {
        ow = ww;
        oh = wh;
    }
    const float px = ww > 0 ? windowX * static_cast<float>(ow) / static_cast<float>(ww) : windowX;
    const float py = wh > 0 ? windowY * static_cast<float>(oh) / static_cast<float>(wh) : windowY;
    const Extent2 frame = m_window.frameSize();
    SDL_Rect area = m_window.shownArea();
    if (area.w <= 0 || area.h <= 0)  // nothing shown yet: the frame fills the window
        area = {0, 0, ow > 0 ? ow : static_cast<int>(frame.width), oh > 0 ? oh : static_cast<int>(frame.height)};
    const float fx = (px - static_cast<float>(area.x)) * frame.width / static_cast<float>(area.w);
    const float fy = (py - static_cast<float>(area.y)) * frame.height / static_cast<float>(area.h);
    const float sx = m_view.scaleX() > 0.0f ? m_view.scaleX() : 1.0f;
    const float sy = m_view.scaleY() > 0.0f ? m_view.scaleY() : 1.0f;
    return {fx / sx, (frame.height - fy) / sy};  // the frame's y runs down, design y up
}

// Ids count up and are not reused: if fingers 1 and 2 are down and 1 lifts, its next touch is 3.
// With add false an unknown finger gives -1 and leaves the map alone.
int WindowInput::touchId(int64_t finger, bool add)
{
    auto it = m_fingers.find(finger);
    if (it != m_fingers.end())
        return it->second;
    if (!add)
        return -1;
    return m_fingers[finger] = m_nextFinger++;
}

void WindowInput::syncTextInput()
{
    const bool want = m_router.isKeyboardShown();
    if (want == m_textOn)
        return;
    m_textOn = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool WindowInput::poll()
{
    // The keyboard may have been shown or hidden since the last poll, and with an empty queue
    // handle() would not run to notice it.
    syncTextInput();
    SDL_Event event;
    bool open = true;
    // handle() stands left of && so that events queued behind a quit are still handled.
    while (SDL_PollEvent(&event))
        open = handle(event) && open;
    return open;
}

bool WindowInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            return false;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_router.activeTouchCount() > 0) {
            // With the state cleared, a late button release or finger motion finds no touch and is
            // dropped, so the router gets no end after the cancel.
            m_router.cancelAllTouches();  // the release may never reach us
            m_mouseDown = false;
            m_fingers.clear();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a finger as a mouse; without the id test one finger would begin two
        // touches, 0 and its own.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
            m_mouseDown = true;
            m_router.touchBegan(toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown)
            m_router.touchMoved(toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            m_router.touchEnded(toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window.window(), &ww, &wh);
        // SDL gives finger positions as fractions of the window, so 0.25 across a 1000 wide window
        // is 250.
        const Point2 at = toDesign(event.tfinger.x * static_cast<float>(ww), event.tfinger.y * static_cast<float>(wh));
        const int id = touchId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0)
            break;  // a finger that went down before we listened
        if (event.type == SDL_FINGERDOWN) {
            m_router.touchBegan(at, id);
        } else if (event.type == SDL_FINGERMOTION) {
            m_router.touchMoved(at, id);
        } else {
            m_router.touchEnded(at, id);
            m_fingers.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The position comes from the mouse state, as the pointer's place is needed in window
        // coordinates like the button events'.
        SDL_GetMouseState(&x, &y);
        // A flipped wheel reports both axes negated; the sign turns them back.
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        m_router.scrollWheel(toDesign(static_cast<float>(x), static_cast<float>(y)), sign * static_cast<float>(event.wheel.x),
                             sign * static_cast<float>(event.wheel.y));
        break;
    }
    case SDL_KEYDOWN:
        // Tab comes before the keyboard check, so it works with no field attached.
        if (event.key.keysym.sym == SDLK_TAB) {
            m_router.pressKey((event.key.keysym.mod & KMOD_SHIFT) ? kKeyBackTab : kKeyTab);
            break;
        }
        if (!m_router.isKeyboardShown())
            break;
        if (event.key.keysym.sym == SDLK_BACKSPACE)
            m_router.deleteBackward();  // repeats too: a held key keeps erasing
        else if (!event.key.repeat && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER))
            m_router.insertText("\n");
        break;
    case SDL_KEYUP:
        // The device reports the back key when it is let go.
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            m_router.pressBack();
        break;
    case SDL_TEXTINPUT:
        if (m_router.isKeyboardShown())
            m_router.insertText(event.text.text);
        break;
    default:
        break;
    }
    // The event may have shown or hidden the keyboard; syncing here settles that before the next
    // event is handled.
    syncTextInput();
    return true;
}

}  // namespace platform
