/*
 * Starting clears both end flags, so a finished or stopped motion can run again.
 */
#include "platform/motion/Motion.h"

namespace platform {

void Motion::start(ViewElement* target)
{
    m_target = target;
    m_done = false;
    m_stopped = false;
}

void Motion::stop()
{
    m_stopped = true;
    m_target = nullptr;
}

}  // namespace platform
