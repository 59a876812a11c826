/*
 * Scales an element to given values or by factors, per axis. start() reads the current scale, and
 * update() either sets a blend of start and goal or adds the change since its last call.
 */
#include "platform/motion/ScaleMotion.h"

#include "platform/view/ViewElement.h"

namespace platform {

ScaleMotion* ScaleMotion::to(double duration, float scaleX, float scaleY)
{
    auto* m = new ScaleMotion(duration, scaleX, scaleY, false);
    m->autorelease();
    return m;
}

ScaleMotion* ScaleMotion::by(double duration, float factorX, float factorY)
{
    auto* m = new ScaleMotion(duration, factorX, factorY, true);
    m->autorelease();
    return m;
}

ScaleMotion::ScaleMotion(double duration, float x, float y, bool relative)
    : TimedMotion(duration), m_x(x), m_y(y), m_relative(relative)
{
}

void ScaleMotion::start(ViewElement* target)
{
    TimedMotion::start(target);
    m_fromX = target->getScaleX();
    m_fromY = target->getScaleY();
    // A repeated motion is started again; with the old value of 1 its first step would undo the
    // growth.
    m_last = 0.0;
}

void ScaleMotion::update(double progress)
{
    ViewElement* target = getTarget();
    if (!target)
        return;
    if (m_relative) {
        const double step = progress - m_last;
        m_last = progress;
        // From scale 2 by factor 1.5 the whole change is 1, so a step of 0.25 adds 0.25.
        target->setScale(target->getScaleX() + static_cast<float>(m_fromX * (m_x - 1.0) * step),
                         target->getScaleY() + static_cast<float>(m_fromY * (m_y - 1.0) * step));
    } else {
        target->setScale(static_cast<float>(m_fromX + (m_x - m_fromX) * progress),
                         static_cast<float>(m_fromY + (m_y - m_fromY) * progress));
    }
}

}  // namespace platform
