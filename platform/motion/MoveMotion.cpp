/*
 * Moves an element either by blending from its start position to a fixed point, or by adding each
 * frame's share of a delta to wherever the element is now, which leaves room for other movers.
 */
#include "platform/motion/MoveMotion.h"

#include "platform/view/ViewElement.h"

namespace platform {

MoveMotion* MoveMotion::to(double duration, const Point2& position)
{
    auto* m = new MoveMotion(duration, position, false);
    m->autorelease();
    return m;
}

MoveMotion* MoveMotion::by(double duration, const Point2& delta)
{
    auto* m = new MoveMotion(duration, delta, true);
    m->autorelease();
    return m;
}

MoveMotion::MoveMotion(double duration, Point2 value, bool relative)
    : TimedMotion(duration), m_value(value), m_relative(relative)
{
}

void MoveMotion::start(ViewElement* target)
{
    TimedMotion::start(target);
    m_from = target->getPosition();
    // Without this reset, a second run would begin with a step backwards.
    m_last = 0.0;
}

void MoveMotion::update(double progress)
{
    ViewElement* target = getTarget();
    if (!target)
        return;
    if (m_relative) {
        // For a delta of 100, progress 0.25 and then 0.75 add 25 and then 50.
        const float step = static_cast<float>(progress - m_last);
        target->setPosition(target->getPosition() + m_value * step);
        m_last = progress;
    } else {
        const float k = static_cast<float>(progress);
        target->setPosition(m_from + (m_value - m_from) * k);
    }
}

}  // namespace platform
