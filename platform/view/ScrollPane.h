#pragma once

#include "platform/view/FramePanel.h"

namespace platform {

// A pane of a fixed view size over a larger inner container that scrolls by
// dragging. Children added to the pane go into the inner container, which is
// never smaller than the pane and keeps anchor (0, 0). With the vertical
// layout the children stack from the top-left downwards in the order they
// were added; the horizontal one lines them up from the left.
class ScrollPane : public FramePanel {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class Layout { None, Vertical, Horizontal };

    static ScrollPane* create();
    static ScrollPane* create(const Extent2& viewSize);

    // --- shape
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceEnabled(bool bounce) { m_bounce = bounce; }   // a renderer's overscroll; drags stop at the edge
    bool isBounceEnabled() const { return m_bounce; }
    void setLayoutType(Layout layout);
    Layout getLayoutType() const { return m_layout; }
    void setContentSize(const Extent2& viewSize) override;      // the view size
    void setInnerContainerSize(const Extent2& size);            // grown to the view size when smaller
    Extent2 getInnerContainerSize() const;
    ViewElement* getInnerContainer() const { return m_inner; }
    virtual void doLayout();                                    // again, after children changed size

    // --- scrolling
    void scrollBy(const Point2& delta);                         // clamped to the edges
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    Point2 getScrollOffset() const;                             // the inner container's position

    // --- children go to the inner container
    using ViewElement::addChild;
    void addChild(ViewElement* child, int zOrder) override;
    void removeChild(ViewElement* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    ViewElement* getChildByTag(int tag) const override;
    ViewElement* getChildByName(const std::string& name) const override;

    const char* typeName() const override { return "ScrollPane"; }

protected:
    ScrollPane();
    void onDragged(const Touch& touch) override;
    float m_margin = 0.0f;                                      // between stacked children

private:
    void clampOffset();

    ViewElement* m_inner = nullptr;     // a child, kept by the tree
    Direction m_direction = Direction::Vertical;
    Layout m_layout = Layout::None;
    bool m_bounce = false;
};

}  // namespace platform
