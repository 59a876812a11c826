/*
 * Replays one inner motion by starting it again whenever it reports done, counting rounds as it
 * goes. advance() feeds the frame's time to the inner motion and hands any remainder to the next
 * round or, after the last, back to the caller.
 */
#include "platform/motion/RepeatMotion.h"

namespace platform {

RepeatMotion* RepeatMotion::times(Motion* inner, unsigned count)
{
    // Zero is raised to 1, because a stored count of 0 means endless.
    auto* r = new RepeatMotion(inner, count == 0 ? 1 : count);
    r->autorelease();
    return r;
}

RepeatMotion* RepeatMotion::forever(Motion* inner)
{
    auto* r = new RepeatMotion(inner, 0);
    r->autorelease();
    return r;
}

double RepeatMotion::getDuration() const
{
    return isForever() || !m_inner ? 0.0 : m_inner->getDuration() * m_count;
}

void RepeatMotion::start(ViewElement* target)
{
    Motion::start(target);
    m_rounds = 0;
    if (m_inner)
        m_inner->start(target);
}

double RepeatMotion::advance(double dt)
{
    if (isDone() || isStopped())
        return dt;
    if (!m_inner) {
        finish();
        return dt;
    }
    for (;;) {
        const double left = m_inner->advance(dt);
        if (isStopped() || !m_inner->isDone())
            return 0.0;
        ++m_rounds;
        if (!isForever() && m_rounds >= m_count) {
            finish();
            return left;
        }
        m_inner->start(getTarget());
        // A round that takes no time runs once a frame, or forever would never return.
        if (left <= 0.0 || m_inner->getDuration() <= 0.0)
            return 0.0;
        // With rounds of 0.5 s and a dt of 1.2, this passes on 0.7, then 0.2.
        dt = left;
    }
}

void RepeatMotion::stop()
{
    if (m_inner)
        m_inner->stop();
    Motion::stop();
}

}  // namespace platform
