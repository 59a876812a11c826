#pragma once

#include <cstdint>

#include "platform/motion/TimedMotion.h"

namespace platform {

// Opacity from its value at the start to a target; the last one stepped in a frame wins.
class FadeMotion : public TimedMotion {
public:
    static FadeMotion* to(double duration, uint8_t opacity);
    static FadeMotion* in(double duration) { return to(duration, 255); }
    static FadeMotion* out(double duration) { return to(duration, 0); }

    void start(ViewElement* target) override;
    void update(double progress) override;

private:
    FadeMotion(double duration, uint8_t opacity) : TimedMotion(duration), m_to(opacity) {}

    uint8_t m_to;
    uint8_t m_from = 255;
};

}  // namespace platform
