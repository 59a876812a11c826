/*
 * Blends from the opacity read at start, not at creation, so a fade continues from whatever
 * earlier steps left.
 */
#include "platform/motion/FadeMotion.h"

#include <cmath>

#include "platform/view/ViewElement.h"

namespace platform {

FadeMotion* FadeMotion::to(double duration, uint8_t opacity)
{
    auto* m = new FadeMotion(duration, opacity);
    m->autorelease();
    return m;
}

void FadeMotion::start(ViewElement* target)
{
    TimedMotion::start(target);
    m_from = target->getOpacity();
}

void FadeMotion::update(double progress)
{
    if (ViewElement* target = getTarget()) {
        // From 200 to 0 at progress 0.25 this gives 150; rounding lets the end value be met
        // exactly.
        const double value = m_from + (static_cast<double>(m_to) - m_from) * progress;
        target->setOpacity(static_cast<uint8_t>(std::lround(value)));
    }
}

}  // namespace platform
