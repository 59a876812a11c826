/*
 * Turns raw touches into highlight changes, call-back reports and click hooks. The handlers expect
 * Began, then Moved calls, then one Ended or Cancelled; each records the position even when the
 * widget is disabled, but goes on only when it is enabled. Call-backs may remove the widget, so
 * the handlers hold a reference to it while they run.
 */
#include "platform/view/Widget.h"

namespace platform {

Widget* Widget::create()
{
    auto* w = new Widget();
    w->init();
    w->autorelease();
    return w;
}

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

void Widget::setTouchEnabled(bool enabled)
{
    m_touchEnabled = enabled;
    if (!enabled)
        setHighlighted(false);
}

bool Widget::hitTest(const Point2& world) const
{
    const Extent2 size = getContentSize();
    const float w = size.width * m_touchAreaX, h = size.height * m_touchAreaY;
    // A 100 x 40 widget with factors 1.5 and 2 gets w = 150, h = 80 and the corner (-25, -20), so
    // it reaches 25 and 20 units past its edges.
    const Rect2 area((size.width - w) / 2, (size.height - h) / 2, w, h);
    return area.contains(convertToNodeSpace(world));
}

void Widget::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    // Stored before the hook, so onHighlightChanged reads the new state.
    m_highlighted = highlighted;
    onHighlightChanged();
}

void Widget::report(TouchPhase phase)
{
    if (!m_enabled)
        return;
    if (TouchCallback callback = m_touchCallback)  // a copy: the call may replace or drop it
        callback(this, phase);
}

bool Widget::handleTouchBegan(const Touch& touch)
{
    m_touchBegan = m_touchMoved = touch.location;
    if (!m_enabled)
        return true;  // swallowed, nothing called
    Retained<Widget> keep(this);
    setHighlighted(true);
    onPressed();
    report(TouchPhase::Began);
    return true;
}

void Widget::handleTouchMoved(const Touch& touch)
{
    m_touchMoved = touch.location;
    if (!m_enabled)
        return;
    Retained<Widget> keep(this);
    setHighlighted(hitTest(touch.location));
    onDragged(touch);
    report(TouchPhase::Moved);
}

void Widget::handleTouchEnded(const Touch& touch)
{
    m_touchEnded = touch.location;
    if (!m_enabled)
        return;
    Retained<Widget> keep(this);
    // Taken before the highlight hook runs, which may change the geometry. A widget hidden during
    // the touch reports Cancelled.
    const bool inside = hitTest(touch.location) && isVisibleInTree();
    setHighlighted(false);
    if (!inside) {
        report(TouchPhase::Cancelled);
        return;
    }
    report(TouchPhase::Ended);
    if (m_enabled && isRunning())  // the call-back may have disabled or removed it
        onClicked();
}

void Widget::handleTouchCancelled(const Touch& touch)
{
    m_touchEnded = touch.location;
    if (!m_enabled)
        return;
    Retained<Widget> keep(this);
    setHighlighted(false);
    report(TouchPhase::Cancelled);
}

}  // namespace platform
