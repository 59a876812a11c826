#pragma once

#include <cstdint>
#include <map>

#include "platform/view/Geometry.h"

union SDL_Event;

namespace platform {

class DisplayView;
class InputRouter;
class WindowTarget;

// Turns the window's SDL events into the router's: the mouse's left button and
// fingers become touches in design coordinates (y up, through the letterbox
// the frame is shown in), Escape and the device back key are the back key, and
// typed text, Backspace and Return go to the attached field. SDL's text input
// is on exactly while a field holds the keyboard. Main thread only.
class WindowInput {
public:
    WindowInput(InputRouter& router, const DisplayView& view, const WindowTarget& window);

    bool poll();                               // every waiting event; false when the window asks to close
    bool handle(const SDL_Event& event);       // one event; false for a quit
    Point2 toDesign(float windowX, float windowY) const;  // window coordinates, as SDL reports them

private:
    void syncTextInput();
    int touchId(int64_t finger, bool add);     // fingers after the mouse's id 0

    InputRouter& m_router;
    const DisplayView& m_view;
    const WindowTarget& m_window;
    bool m_mouseDown = false;
    bool m_textOn = true;                      // SDL starts with text input on; the first sync turns it off
    std::map<int64_t, int> m_fingers;
    int m_nextFinger = 1;
};

}  // namespace platform
