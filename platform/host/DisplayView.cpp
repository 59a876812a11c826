/*
 * Derives the scale from design units to pixels whenever the frame size, the design size or the
 * policy changes, and computes the visible and window sizes on request.
 */
#include "platform/host/DisplayView.h"

#include <cmath>

namespace platform {

std::unique_ptr<DisplayView> DisplayView::create(const std::string& title, Extent2 frameSize, bool headless)
{
    return std::unique_ptr<DisplayView>(new DisplayView(title, frameSize, headless));
}

DisplayView::DisplayView(std::string title, Extent2 frameSize, bool headless)
    : m_title(std::move(title)), m_frameSize(frameSize), m_headless(headless)
{
    update();
}

void DisplayView::setFrameSize(Extent2 size)
{
    m_frameSize = size;
    update();
}

void DisplayView::setDesignResolution(float width, float height, Policy policy)
{
    m_designSize = {width, height};
    m_policy = policy;
    update();
}

void DisplayView::update()
{
    // With a zero or negative size the former scales stay, which avoids a division by zero.
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0 || m_designSize.width <= 0 || m_designSize.height <= 0)
        return;
    m_scaleY = m_frameSize.height / m_designSize.height;
    m_scaleX = m_policy == Policy::FixedHeight ? m_scaleY : m_frameSize.width / m_designSize.width;
}

Extent2 DisplayView::visibleSize() const
{
    // A 1136 x 640 frame with a design height of 320 has a scale of 2 and shows 568 x 320 units.
    if (m_policy == Policy::FixedHeight && m_scaleY > 0)
        return {m_frameSize.width / m_scaleY, m_designSize.height};  // the width follows the aspect
    return m_designSize;
}

Extent2 DisplayView::windowSize() const
{
    const Extent2 visible = visibleSize();
    // A width of 853.33 becomes 854, while the small margin keeps a rounding error such as
    // 568.0001 at 568 instead of 569.
    return {std::ceil(visible.width - 1e-3f), visible.height};
}

}  // namespace platform
