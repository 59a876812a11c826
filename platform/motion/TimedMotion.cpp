/*
 * Adds up frame time, hands update() the progress, and returns time past the end.
 */
#include "platform/motion/TimedMotion.h"

#include <algorithm>

namespace platform {

void TimedMotion::start(ViewElement* target)
{
    Motion::start(target);
    m_elapsed = 0.0;
}

double TimedMotion::advance(double dt)
{
    if (isDone() || isStopped())
        return dt;
    m_elapsed += std::max(0.0, dt);
    // A duration of 0 is done at once, so it never reaches the division.
    const bool done = m_elapsed + kTimeEpsilon >= m_duration;
    update(done ? 1.0 : m_elapsed / m_duration);
    if (!done)
        return 0.0;
    finish();
    return std::max(0.0, m_elapsed - m_duration);
}

}  // namespace platform
