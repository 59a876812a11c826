#pragma once

#include "platform/motion/TimedMotion.h"

namespace platform {

// Drives a RadialTimer's percentage from one value to another; other targets are left alone.
class ProgressMotion : public TimedMotion {
public:
    static ProgressMotion* fromTo(double duration, float fromPercent, float toPercent);
    void update(double progress) override;

private:
    ProgressMotion(double duration, float from, float to) : TimedMotion(duration), m_from(from), m_to(to) {}

    float m_from, m_to;
};

}  // namespace platform
