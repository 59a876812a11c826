#pragma once

#include "platform/motion/TimedMotion.h"

namespace platform {

// Reshapes the progress of a timed motion: ease-in is t^rate; the sine kinds
// follow a quarter wave.
class EaseMotion : public TimedMotion {
public:
    enum class Kind { In, SineIn, SineOut };

    static EaseMotion* in(TimedMotion* inner, float rate);
    static EaseMotion* sineIn(TimedMotion* inner);
    static EaseMotion* sineOut(TimedMotion* inner);

    static double shape(Kind kind, double rate, double t);
    void start(ViewElement* target) override;
    void update(double progress) override;
    void stop() override;

private:
    EaseMotion(TimedMotion* inner, Kind kind, float rate);

    Retained<TimedMotion> m_inner;
    Kind m_kind;
    float m_rate;
};

}  // namespace platform
