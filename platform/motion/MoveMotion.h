#pragma once

#include "platform/motion/TimedMotion.h"
#include "platform/view/Geometry.h"

namespace platform {

// move-to sets the position (the last one stepped in a frame wins);
// move-by adds its change of each frame, so several add up.
class MoveMotion : public TimedMotion {
public:
    static MoveMotion* to(double duration, const Point2& position);
    static MoveMotion* by(double duration, const Point2& delta);

    void start(ViewElement* target) override;
    void update(double progress) override;

private:
    MoveMotion(double duration, Point2 value, bool relative);

    Point2 m_value;
    bool m_relative;
    Point2 m_from;
    double m_last = 0.0;
};

}  // namespace platform
