#pragma once

#include "platform/motion/Motion.h"

namespace platform {

// A motion with a duration that maps its elapsed time to a progress 0..1.
class TimedMotion : public Motion {
public:
    double getDuration() const override { return m_duration; }
    double getElapsed() const { return m_elapsed; }

    void start(ViewElement* target) override;
    double advance(double dt) override;
    virtual void update(double progress) = 0;   // set the target's state at progress 0..1

protected:
    explicit TimedMotion(double duration) : m_duration(duration > 0.0 ? duration : 0.0) {}

private:
    double m_duration;
    double m_elapsed = 0.0;   // double: a long motion summed from float frames would drift
};

}  // namespace platform
