#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/view/Geometry.h"

namespace platform {

// A node of the retained, headless view tree. A parent holds one reference on
// each child; removal hands that reference to the release pool, so an element
// removed from inside its own handler lives until the end of the frame.
class ViewElement : public CountedObject {
public:
    static ViewElement* create();

    // --- tree
    void addChild(ViewElement* child);
    void addChild(ViewElement* child, int zOrder);
    void addChild(ViewElement* child, int zOrder, int tag);
    void addChild(ViewElement* child, int zOrder, const std::string& name);
    ViewElement* getParent() const { return m_parent; }
    ViewElement* getChildByTag(int tag) const;             // the first in drawing order
    ViewElement* getChildByName(const std::string& name) const;
    const std::vector<ViewElement*>& getChildren() const;  // in drawing order: z, then arrival
    size_t getChildrenCount() const { return m_children.size(); }
    void removeFromParent(bool cleanup = true);
    void removeChild(ViewElement* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    // --- identity and order
    void setZOrder(int zOrder);
    int getZOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    static constexpr int kNoTag = -1;

    // --- geometry and look
    void setPosition(const Point2& position) { m_position = position; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    const Point2& getPosition() const { return m_position; }
    void setAnchorPoint(const Point2& anchor) { m_anchor = anchor; }
    const Point2& getAnchorPoint() const { return m_anchor; }
    virtual void setContentSize(const Extent2& size) { m_contentSize = size; }
    const Extent2& getContentSize() const { return m_contentSize; }
    void setScale(float scale) { m_scaleX = m_scaleY = scale; }
    void setScale(float scaleX, float scaleY) { m_scaleX = scaleX; m_scaleY = scaleY; }
    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    float getScale() const { return m_scaleX; }
    void setRotation(float degrees) { m_rotation = degrees; }   // clockwise, in degrees
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }

    // --- lifecycle
    virtual void onEnter();              // joined the running screen's tree; overrides call the base
    virtual void onExit();               // left it; overrides call the base
    virtual void cleanup();              // stops timers and motions, here and below
    bool isRunning() const { return m_running; }

    // --- timers (on the host's FrameClock, paused while the element is not running)
    void scheduleUpdate();               // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(const std::string& key, std::function<void(float)> callback, float interval,
                  unsigned runs = 0, float delay = 0.0f);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

protected:
    ViewElement();
    ~ViewElement() override;
    virtual bool init() { return true; }

private:
    void insertChild(ViewElement* child, int zOrder);
    void detachChild(ViewElement* child, bool cleanup);
    void sortChildren() const;

    ViewElement* m_parent = nullptr;     // not retained: the parent outlives its attachment
    mutable std::vector<ViewElement*> m_children;
    mutable bool m_childrenDirty = false;
    uint64_t m_arrival = 0;
    int m_zOrder = 0;
    int m_tag = kNoTag;
    std::string m_name;
    Point2 m_position;
    Point2 m_anchor;
    Extent2 m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    bool m_running = false;
};

}  // namespace platform
