/*
 * Scrolls by moving one inner container inside a clipped view, so the container's position is the
 * scroll offset. Calls that add, remove or find children are passed on to the container, and
 * adding or removing there lays out again. A size change grows the container to at least the view,
 * shifts it, clamps it and lays out, in that order. doLayout is virtual, so a subclass takes part
 * in each of these.
 */
#include "platform/view/ScrollPane.h"

#include <algorithm>

namespace platform {

ScrollPane* ScrollPane::create()
{
    auto* s = new ScrollPane();
    s->init();
    s->autorelease();
    return s;
}

ScrollPane* ScrollPane::create(const Extent2& viewSize)
{
    ScrollPane* s = create();
    s->setContentSize(viewSize);
    return s;
}

ScrollPane::ScrollPane()
{
    m_inner = ViewElement::create();
    m_inner->setAnchorPoint({0, 0});
    // The qualified call puts the container into the pane itself; this class's own addChild would
    // add it to itself.
    ViewElement::addChild(m_inner, 0);
    setClipsChildren(true);
    setTouchEnabled(true);
}

void ScrollPane::setLayoutType(Layout layout)
{
    m_layout = layout;
    doLayout();
}

void ScrollPane::setContentSize(const Extent2& viewSize)
{
    FramePanel::setContentSize(viewSize);
    // Setting the same inner size again grows it to a larger view and clamps the offset to the new
    // limits.
    if (m_inner)
        setInnerContainerSize(m_inner->getContentSize());
}

void ScrollPane::setInnerContainerSize(const Extent2& size)
{
    const Extent2 view = getContentSize();
    const Extent2 old = m_inner->getContentSize();
    const Extent2 inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    m_inner->setContentSize(inner);
    // Keep the same top edge in view: a list grows downwards.
    Point2 at = m_inner->getPosition();
    // The origin is the lower edge, so growth must push it down: 200 high at y -100 has its top at
    // 100, and so has 250 high at y -150.
    at.y -= inner.height - old.height;
    m_inner->setPosition(at);
    clampOffset();
    doLayout();
}

Extent2 ScrollPane::getInnerContainerSize() const { return m_inner->getContentSize(); }

void ScrollPane::doLayout()
{
    if (m_layout == Layout::None || !m_inner)
        return;
    const Extent2 inner = m_inner->getContentSize();
    float cursor = m_layout == Layout::Vertical ? inner.height : 0.0f;
    bool first = true;
    for (ViewElement* child : m_inner->getChildren()) {
        const Extent2 size = child->getContentSize();
        const float w = size.width * child->getScaleX(), h = size.height * child->getScaleY();
        // A child that ignores its anchor is placed by its lower-left corner, the same as anchor
        // (0, 0).
        const Point2 anchor = child->isIgnoreAnchorForPosition() ? Point2{} : child->getAnchorPoint();
        if (!first)
            cursor += m_layout == Layout::Vertical ? -m_margin : m_margin;
        first = false;
        if (m_layout == Layout::Vertical) {
            // From a cursor of 100, a child 40 high with anchor y 0.5 gets y = 100 - 0.5 * 40 = 80
            // and spans 60 to 100; the cursor then drops to 60.
            child->setPosition(anchor.x * w, cursor - (1.0f - anchor.y) * h);
            cursor -= h;
        } else {
            child->setPosition(cursor + anchor.x * w, inner.height - (1.0f - anchor.y) * h);
            cursor += w;
        }
    }
}

// --- scrolling

void ScrollPane::clampOffset()
{
    const Extent2 view = getContentSize();
    const Extent2 inner = m_inner->getContentSize();
    Point2 at = m_inner->getPosition();
    // The min with 0 keeps the lower limit from rising above the upper one, which clamp does not
    // allow.
    at.x = std::clamp(at.x, std::min(0.0f, view.width - inner.width), 0.0f);
    at.y = std::clamp(at.y, std::min(0.0f, view.height - inner.height), 0.0f);
    m_inner->setPosition(at);
}

void ScrollPane::scrollBy(const Point2& delta)
{
    Point2 at = m_inner->getPosition();
    if (m_direction == Direction::Horizontal || m_direction == Direction::Both)
        at.x += delta.x;
    if (m_direction == Direction::Vertical || m_direction == Direction::Both)
        at.y += delta.y;
    m_inner->setPosition(at);
    clampOffset();
}

void ScrollPane::jumpToTop()
{
    // Brings the two top edges together: a view of 100 over an inner height of 250 gives y = -150,
    // the lower limit in clampOffset.
    m_inner->setPositionY(getContentSize().height - m_inner->getContentSize().height);
}

void ScrollPane::jumpToBottom() { m_inner->setPositionY(0.0f); }

void ScrollPane::jumpToLeft() { m_inner->setPositionX(0.0f); }

Point2 ScrollPane::getScrollOffset() const { return m_inner->getPosition(); }

void ScrollPane::onDragged(const Touch& touch)
{
    // The drag is in design space; the pane may be scaled.
    const Point2 now = convertToNodeSpace(touch.location), before = convertToNodeSpace(touch.previous);
    // The difference cancels the pane's position: at scale 2, a drag of 10 scrolls by 5.
    scrollBy(now - before);
}

// --- children

void ScrollPane::addChild(ViewElement* child, int zOrder)
{
    m_inner->addChild(child, zOrder);
    doLayout();
}

void ScrollPane::removeChild(ViewElement* child, bool cleanup)
{
    if (child && child->getParent() == m_inner) {
        m_inner->removeChild(child, cleanup);
        doLayout();
    } else {
        FramePanel::removeChild(child, cleanup);
    }
}

void ScrollPane::removeAllChildren(bool cleanup)
{
    // Empties the container but keeps it, since the other methods use m_inner without a check.
    m_inner->removeAllChildren(cleanup);
    doLayout();
}

ViewElement* ScrollPane::getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }

ViewElement* ScrollPane::getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }

}  // namespace platform
