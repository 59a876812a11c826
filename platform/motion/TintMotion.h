#pragma once

#include "platform/motion/TimedMotion.h"
#include "platform/view/Geometry.h"

namespace platform {

// The element's colour from its value at the start to a target.
class TintMotion : public TimedMotion {
public:
    static TintMotion* to(double duration, const Rgb3& color);

    void start(ViewElement* target) override;
    void update(double progress) override;

private:
    TintMotion(double duration, Rgb3 color) : TimedMotion(duration), m_to(color) {}

    Rgb3 m_to;
    Rgb3 m_from;
};

}  // namespace platform
