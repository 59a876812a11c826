/*
 * Blends an element's colour channel by channel. start() captures the colour to begin from, and
 * update() sets the mix for the progress given.
 */
#include "platform/motion/TintMotion.h"

#include <cmath>

#include "platform/view/ViewElement.h"

namespace platform {

TintMotion* TintMotion::to(double duration, const Rgb3& color)
{
    auto* m = new TintMotion(duration, color);
    m->autorelease();
    return m;
}

void TintMotion::start(ViewElement* target)
{
    TimedMotion::start(target);
    m_from = target->getColor();
}

void TintMotion::update(double progress)
{
    ViewElement* target = getTarget();
    if (!target)
        return;
    auto mix = [progress](uint8_t a, uint8_t b) {
        // Rounds to nearest instead of cutting: 0 to 255 at progress 0.5 is 127.5, which becomes
        // 128.
        return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * progress));
    };
    target->setColor({mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)});
}

}  // namespace platform
