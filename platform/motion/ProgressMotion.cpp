/*
 * Sweeps a radial timer's percentage linearly as the timed base calls update(): going from 100 to
 * 0, progress 0.25 sets 75.
 */
#include "platform/motion/ProgressMotion.h"

#include "platform/view/RadialTimer.h"

namespace platform {

ProgressMotion* ProgressMotion::fromTo(double duration, float fromPercent, float toPercent)
{
    auto* m = new ProgressMotion(duration, fromPercent, toPercent);
    m->autorelease();
    return m;
}

void ProgressMotion::update(double progress)
{
    if (auto* timer = dynamic_cast<RadialTimer*>(getTarget()))
        timer->setPercentage(static_cast<float>(m_from + (m_to - m_from) * progress));
}

}  // namespace platform
