#pragma once

#include "platform/motion/TimedMotion.h"

namespace platform {

// scale-to sets the scale (the last one stepped in a frame wins); scale-by
// grows the start scale by the factor, adding its change of each frame.
class ScaleMotion : public TimedMotion {
public:
    static ScaleMotion* to(double duration, float scale) { return to(duration, scale, scale); }
    static ScaleMotion* to(double duration, float scaleX, float scaleY);
    static ScaleMotion* by(double duration, float factor) { return by(duration, factor, factor); }
    static ScaleMotion* by(double duration, float factorX, float factorY);

    void start(ViewElement* target) override;
    void update(double progress) override;

private:
    ScaleMotion(double duration, float x, float y, bool relative);

    float m_x, m_y;
    bool m_relative;
    float m_fromX = 1.0f, m_fromY = 1.0f;
    double m_last = 0.0;
};

}  // namespace platform
