#pragma once

#include "platform/motion/Motion.h"

namespace platform {

// Runs a motion again and again, a number of times or until stopped. Time left
// over from one round starts the next in the same frame.
class RepeatMotion : public Motion {
public:
    static RepeatMotion* times(Motion* inner, unsigned count);
    static RepeatMotion* forever(Motion* inner);

    double getDuration() const override;
    bool isForever() const { return m_count == 0; }
    void start(ViewElement* target) override;
    double advance(double dt) override;
    void stop() override;

private:
    RepeatMotion(Motion* inner, unsigned count) : m_inner(inner), m_count(count) {}

    Retained<Motion> m_inner;
    unsigned m_count;   // 0: forever
    unsigned m_rounds = 0;
};

}  // namespace platform
