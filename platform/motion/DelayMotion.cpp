/*
 * Creates autoreleased waits; the timed base class is given their length.
 */
#include "platform/motion/DelayMotion.h"

namespace platform {

DelayMotion* DelayMotion::create(double duration)
{
    auto* m = new DelayMotion(duration);
    m->autorelease();
    return m;
}

}  // namespace platform
