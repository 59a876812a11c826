/*
 * Builds a bar and ball pair whose state is one whole percent. Presses and drags both go through
 * followTouch, which turns a world position into a percent, stores it and reports it, while the
 * ball position is derived from the percent on demand.
 */
#include "platform/view/SliderBar.h"

#include <algorithm>
#include <cmath>

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

namespace platform {

namespace {
Texture* load(const std::string& image) { return image.empty() ? nullptr : TextureStore::instance().get(image); }
}  // namespace

SliderBar* SliderBar::create(const std::string& bar, const std::string& ball, const std::string& progress)
{
    auto* s = new SliderBar();
    s->init();
    s->m_bar = load(bar);
    s->m_ball = load(ball);
    s->m_progress = load(progress);
    // With no bar image the size is zero, and followTouch then ignores touches.
    s->setContentSize(s->m_bar ? s->m_bar->getSize() : Extent2{});
    s->autorelease();
    return s;
}

SliderBar::SliderBar() { setTouchEnabled(true); }

void SliderBar::setPercent(int percent) { m_percent = std::clamp(percent, 0, 100); }

Point2 SliderBar::getBallPosition() const
{
    return {getContentSize().width * static_cast<float>(m_percent) / 100.0f, getContentSize().height / 2};
}

bool SliderBar::hitTest(const Point2& world) const
{
    const Extent2 size = getContentSize();
    const Extent2 ball = m_ball ? m_ball->getSize() : Extent2{};
    // A 200 x 10 bar with a 30 x 30 ball takes touches from x -15 to 215 and y -10 to 20.
    const float h = std::max(size.height, ball.height);
    const Rect2 area(-ball.width / 2, (size.height - h) / 2, size.width + ball.width, h);
    return area.contains(convertToNodeSpace(world));
}

void SliderBar::onPressed() { followTouch(getTouchBeganPosition()); }

void SliderBar::onDragged(const Touch& touch) { followTouch(touch.location); }

void SliderBar::followTouch(const Point2& world)
{
    const float width = getContentSize().width;
    // Guards the division by the width below.
    if (width <= 0.0f)
        return;
    const float x = convertToNodeSpace(world).x;
    // Rounds to the nearest percent: x 151 on a 200 wide bar is 75.5 and gives 76. Touches past
    // either end clamp to 0 or 100.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100.0f)), 0, 100);
    if (percent == m_percent)
        return;
    // Stored before the call, so a callback that reads getPercent sees the new value.
    m_percent = percent;
    if (PercentCallback callback = m_changed)
        callback(this, percent);
}

}  // namespace platform
