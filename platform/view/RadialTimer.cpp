/*
 * Keeps a picture and the percentage of it to show. A null picture is replaced by an empty one in
 * create, so describe can use m_picture without a check.
 */
#include "platform/view/RadialTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/view/Picture.h"

namespace platform {

RadialTimer* RadialTimer::create(const std::string& image) { return create(Picture::create(image)); }

RadialTimer* RadialTimer::create(Picture* picture)
{
    auto* r = new RadialTimer();
    r->init();
    r->m_picture = picture ? picture : Picture::create();
    r->setContentSize(r->m_picture->getContentSize());
    r->autorelease();
    return r;
}

RadialTimer::RadialTimer() { setAnchorPoint({0.5f, 0.5f}); }

void RadialTimer::setPercentage(float percent)
{
    // The finite test comes first because clamp would let a NaN through. Infinity gives 0, not
    // 100, while 130 gives 100.
    m_percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

std::string RadialTimer::describe() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(m_percent));
    return m_picture->getImageName() + " " + text;
}

}  // namespace platform
