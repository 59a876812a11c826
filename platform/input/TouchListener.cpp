/*
 * Builds listeners on the heap and hands them over autoreleased, so a caller that keeps one must
 * retain it.
 */
#include "platform/input/TouchListener.h"

namespace platform {

TouchListener* TouchListener::create(bool swallowTouches)
{
    auto* listener = new TouchListener(swallowTouches);
    listener->autorelease();
    return listener;
}

}  // namespace platform
