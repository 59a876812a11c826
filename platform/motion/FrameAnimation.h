#pragma once

#include <string>
#include <vector>

#include "platform/motion/TimedMotion.h"

namespace platform {

// Shows images on a Picture one after another, each for the same delay; the
// images are names served by the TextureStore (files or atlas frames).
class FrameAnimation : public TimedMotion {
public:
    static FrameAnimation* create(std::vector<std::string> frames, double delayPerFrame);

    void start(ViewElement* target) override;
    void update(double progress) override;
    size_t frameCount() const { return m_frames.size(); }

private:
    FrameAnimation(std::vector<std::string> frames, double delay);
    void show(size_t index);

    std::vector<std::string> m_frames;
    size_t m_shown = 0;
    bool m_anyShown = false;
};

}  // namespace platform
