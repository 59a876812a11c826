#pragma once

#include "platform/motion/TimedMotion.h"

namespace platform {

// Waits; a sequence step that defers the next one.
class DelayMotion : public TimedMotion {
public:
    static DelayMotion* create(double duration);
    void update(double) override {}

private:
    explicit DelayMotion(double duration) : TimedMotion(duration) {}
};

}  // namespace platform
