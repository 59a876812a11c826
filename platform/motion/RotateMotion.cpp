/*
 * Turns an element to an angle or by an amount. start() records where it begins, and update() then
 * sets an interpolated angle or adds the share gained since its last call.
 */
#include "platform/motion/RotateMotion.h"

#include <cmath>

#include "platform/view/ViewElement.h"

namespace platform {

RotateMotion* RotateMotion::to(double duration, float degrees)
{
    auto* m = new RotateMotion(duration, degrees, false);
    m->autorelease();
    return m;
}

RotateMotion* RotateMotion::by(double duration, float degrees)
{
    auto* m = new RotateMotion(duration, degrees, true);
    m->autorelease();
    return m;
}

void RotateMotion::start(ViewElement* target)
{
    TimedMotion::start(target);
    m_from = target->getRotation();
    m_last = 0.0;
    if (!m_relative) {
        // fmod leaves a value between -360 and 360, so one correction reaches the shorter way:
        // from 350 to 10 gives -340, then +20.
        float delta = std::fmod(m_degrees - m_from, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        if (delta < -180.0f)
            delta += 360.0f;
        m_delta = delta;
    }
}

void RotateMotion::update(double progress)
{
    ViewElement* target = getTarget();
    if (!target)
        return;
    if (m_relative) {
        target->setRotation(target->getRotation() + static_cast<float>(m_degrees * (progress - m_last)));
        m_last = progress;
    } else {
        target->setRotation(progress >= 1.0 ? m_from + m_delta : static_cast<float>(m_from + m_delta * progress));
    }
}

}  // namespace platform
