#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/view/Geometry.h"

namespace platform {

class Motion;

// A node of the retained, headless view tree. A parent holds one reference on
// each child; removal hands that reference to the release pool, so an element
// removed from inside its own handler lives until the end of the frame.
// Children draw and take touches by z-order, then by the order they were added.
class ViewElement : public CountedObject {
public:
    static ViewElement* create();

    // --- tree
    void addChild(ViewElement* child);
    virtual void addChild(ViewElement* child, int zOrder);           // containers may redirect it
    void addChild(ViewElement* child, int zOrder, int tag);
    void addChild(ViewElement* child, int zOrder, const std::string& name);
    ViewElement* getParent() const { return m_parent; }
    virtual ViewElement* getChildByTag(int tag) const;               // the first in drawing order
    virtual ViewElement* getChildByName(const std::string& name) const;
    const std::vector<ViewElement*>& getChildren() const;            // in drawing order: z, then arrival
    size_t getChildrenCount() const { return m_children.size(); }
    void removeFromParent(bool cleanup = true);
    virtual void removeChild(ViewElement* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    bool isAncestorOf(const ViewElement* other) const;

    // --- identity and order
    void setZOrder(int zOrder);                  // reorders among the siblings at once
    int getZOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    virtual const char* typeName() const { return "ViewElement"; }
    virtual std::string describe() const { return {}; }   // one line for tree dumps: text, image
    static constexpr int kNoTag = -1;

    // --- geometry
    void setPosition(const Point2& position) { m_position = position; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    const Point2& getPosition() const { return m_position; }
    void setAnchorPoint(const Point2& anchor) { m_anchor = anchor; }  // (0,0) bottom-left .. (1,1) top-right
    const Point2& getAnchorPoint() const { return m_anchor; }
    Point2 getAnchorPointInPoints() const;
    void setIgnoreAnchorForPosition(bool ignore) { m_ignoreAnchor = ignore; }  // position is the lower-left
    bool isIgnoreAnchorForPosition() const { return m_ignoreAnchor; }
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

    // --- transforms and hit tests
    Transform2 getLocalTransform() const;        // element space -> parent space
    Transform2 getWorldTransform() const;        // element space -> design space
    Point2 convertToNodeSpace(const Point2& world) const;
    Point2 convertToWorldSpace(const Point2& local) const;
    Rect2 getBoundingBox() const;                // in the parent's space
    Rect2 getWorldBoundingBox() const;
    Point2 getWorldCenter() const;               // the middle of the content, in design space
    bool containsWorldPoint(const Point2& world) const;  // inside the content rect; ignores visibility
    void setClipsChildren(bool clips) { m_clipsChildren = clips; }  // children outside take no touches
    bool clipsChildren() const { return m_clipsChildren; }

    // --- look
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    bool isVisibleInTree() const;                // itself and every ancestor visible
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const;         // multiplied down from the ancestors; drawing only
    virtual void setColor(const Rgb3& color) { m_color = color; }   // tint
    const Rgb3& getColor() const { return m_color; }

    // --- motions (stepped by the host every frame, paused while the element is not running)
    Motion* runMotion(Motion* motion);
    void stopAllMotions();
    void stopMotion(Motion* motion);
    void stopMotionByTag(int tag);               // every running motion with the tag
    Motion* getMotionByTag(int tag) const;
    size_t getRunningMotionCount() const;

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

    // An element removed by a game-server event may still have its update on the
    // stack: an event's release scope leaves it to the frame's drain.
    bool waitsForFrameEnd() const override { return true; }

protected:
    ViewElement();
    ~ViewElement() override;
    virtual bool init() { return true; }
    bool canAdopt(const ViewElement* child) const;   // checks, and logs why not
    void insertChild(ViewElement* child, int zOrder);

private:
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
    Rgb3 m_color;
    bool m_visible = true;
    bool m_ignoreAnchor = false;
    bool m_clipsChildren = false;
    uint8_t m_opacity = 255;
    bool m_running = false;
};

}  // namespace platform
