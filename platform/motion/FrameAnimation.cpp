#include "platform/motion/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Picture.h"

namespace platform {

FrameAnimation* FrameAnimation::create(std::vector<std::string> frames, double delayPerFrame)
{
    auto* m = new FrameAnimation(std::move(frames), delayPerFrame);
    m->autorelease();
    return m;
}

FrameAnimation::FrameAnimation(std::vector<std::string> frames, double delay)
    : TimedMotion(std::max(0.0, delay) * static_cast<double>(frames.size())), m_frames(std::move(frames))
{
}

void FrameAnimation::start(ViewElement* target)
{
    TimedMotion::start(target);
    m_anyShown = false;
    show(0);
}

void FrameAnimation::update(double progress)
{
    if (m_frames.empty())
        return;
    const double n = static_cast<double>(m_frames.size());
    // Frame i covers [i, i + 1) delays; the small bias keeps a frame boundary that
    // float frames land a hair short of on the later frame.
    const auto index = static_cast<size_t>(std::floor(progress * n + 1e-6));
    show(std::min(index, m_frames.size() - 1));
}

void FrameAnimation::show(size_t index)
{
    if (index >= m_frames.size() || (m_anyShown && index == m_shown))
        return;
    if (auto* picture = dynamic_cast<Picture*>(getTarget())) {
        picture->setImage(m_frames[index]);
        m_shown = index;
        m_anyShown = true;
    }
}

}  // namespace platform
