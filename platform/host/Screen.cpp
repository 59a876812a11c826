/*
 * Builds an autoreleased screen, sized to the host's visible area at that moment, which a caller
 * must retain to keep.
 */
#include "platform/host/Screen.h"

#include "platform/host/ScreenHost.h"

namespace platform {

Screen* Screen::create()
{
    auto* screen = new Screen();
    screen->autorelease();
    return screen;
}

Screen::Screen() { setContentSize(ScreenHost::instance().getVisibleSize()); }

}  // namespace platform
