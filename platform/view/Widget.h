#pragma once

#include <functional>

#include "platform/input/Touch.h"
#include "platform/view/ViewElement.h"

namespace platform {

// The base of touchable elements. The InputRouter finds touch-enabled widgets
// in the running tree; a widget hit claims and swallows the touch.
//   touch-disabled: not hit at all, the touch goes to what lies below;
//   disabled:       hit and swallowing, but calls nothing (and draws disabled).
// The touch call-back gets Began, Moved, then Ended only if the touch ends
// inside; a touch that ends outside or is cancelled gives Cancelled.
class Widget : public ViewElement {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;

    static Widget* create();

    // --- touch
    void setTouchCallback(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isHighlighted() const { return m_highlighted; }   // pressed and the touch still inside
    void setTouchAreaScale(float x, float y) { m_touchAreaX = x; m_touchAreaY = y; }  // about the centre
    virtual bool hitTest(const Point2& world) const;       // the (scaled) content rect holds the point
    Point2 getTouchBeganPosition() const { return m_touchBegan; }
    Point2 getTouchMovePosition() const { return m_touchMoved; }
    Point2 getTouchEndPosition() const { return m_touchEnded; }

    // --- the router's calls
    virtual bool handleTouchBegan(const Touch& touch);      // true: claimed
    virtual void handleTouchMoved(const Touch& touch);
    virtual void handleTouchEnded(const Touch& touch);
    virtual void handleTouchCancelled(const Touch& touch);

    const char* typeName() const override { return "Widget"; }

protected:
    Widget();
    void report(TouchPhase phase);     // the call-back, when enabled
    virtual void onPressed() {}        // the touch began on an enabled widget
    virtual void onDragged(const Touch&) {}
    virtual void onClicked() {}        // ended inside; runs after the Ended report
    virtual void onHighlightChanged() {}

private:
    void setHighlighted(bool highlighted);

    TouchCallback m_touchCallback;
    Point2 m_touchBegan, m_touchMoved, m_touchEnded;
    float m_touchAreaX = 1.0f, m_touchAreaY = 1.0f;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
};

}  // namespace platform
