#pragma once

#include "platform/motion/TimedMotion.h"

namespace platform {

// Degrees, clockwise. rotate-by adds its change of each frame, so two at once
// spin twice as fast; rotate-to takes the shorter way to the angle and sets it.
class RotateMotion : public TimedMotion {
public:
    static RotateMotion* to(double duration, float degrees);
    static RotateMotion* by(double duration, float degrees);

    void start(ViewElement* target) override;
    void update(double progress) override;

private:
    RotateMotion(double duration, float degrees, bool relative)
        : TimedMotion(duration), m_degrees(degrees), m_relative(relative) {}

    float m_degrees;
    bool m_relative;
    float m_from = 0.0f;
    float m_delta = 0.0f;
    double m_last = 0.0;
};

}  // namespace platform
