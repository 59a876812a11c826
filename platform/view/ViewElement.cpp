/*
 * Keeps a tree of view elements: links children under parents, orders them for drawing, turns
 * their geometry into transforms and passes enter, exit and cleanup down the branches. An added
 * child goes through canAdopt and insertChild, a removed one through detachChild, and each link
 * owns one reference. Whether an element is running decides if its timers and motions, both held
 * by the ScreenHost singleton, advance or wait. Hooks may edit the tree during a walk, so the
 * walks that call them use retained copies of the child list.
 */
#include "platform/view/ViewElement.h"

#include <algorithm>
#include <cmath>

#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/motion/Motion.h"
#include "platform/motion/MotionRunner.h"
#include "platform/notice/NoticeBoard.h"

namespace platform {

namespace {
// Shared by all elements and only counting up. std::sort is not stable, so this number is what
// keeps siblings of equal z-order in the order they were added.
uint64_t g_nextArrival = 1;

FrameClock& clock() { return ScreenHost::instance().clock(); }
MotionRunner& motions() { return ScreenHost::instance().motions(); }
}  // namespace

ViewElement* ViewElement::create()
{
    auto* element = new ViewElement();
    element->init();
    element->autorelease();
    return element;
}

ViewElement::ViewElement() = default;

ViewElement::~ViewElement()
{
    // Nothing may call back into a freed element.
    clock().unscheduleAll(this);
    motions().stopAll(this);
    ScreenHost::instance().input().forgetElement(this);
    NoticeBoard::instance().removeAllObservers(this);
    std::vector<ViewElement*> children;
    // Emptied before the releases, so code run by a child's destructor finds no half-released list
    // here. A child retained elsewhere survives, and its cleared parent pointer keeps it from
    // reaching a freed element.
    children.swap(m_children);
    for (ViewElement* child : children) {
        child->m_parent = nullptr;
        child->release();
    }
}

// --- tree

void ViewElement::addChild(ViewElement* child) { addChild(child, child ? child->m_zOrder : 0); }

void ViewElement::addChild(ViewElement* child, int zOrder)
{
    if (canAdopt(child))
        insertChild(child, zOrder);
}

void ViewElement::addChild(ViewElement* child, int zOrder, int tag)
{
    // Set before the insertion so that the child's onEnter already sees the tag. A child that has
    // a parent keeps its old one.
    if (child && !child->m_parent)
        child->m_tag = tag;
    addChild(child, zOrder);
}

void ViewElement::addChild(ViewElement* child, int zOrder, const std::string& name)
{
    if (child && !child->m_parent)
        child->m_name = name;
    addChild(child, zOrder);
}

bool ViewElement::canAdopt(const ViewElement* child) const
{
    if (!child) {
        DebugLog::warn("ViewElement::addChild: no child");
        return false;
    }
    if (child->m_parent) {
        DebugLog::warn("ViewElement::addChild: the child already has a parent");
        return false;
    }
    // Starts at this element, so adding an element to itself is refused too. A loop in the parent
    // chain would keep upward walks such as getWorldTransform from ending.
    for (const ViewElement* up = this; up; up = up->m_parent) {
        if (up == child) {
            DebugLog::warn("ViewElement::addChild: a child cannot hold its own ancestor");
            return false;
        }
    }
    return true;
}

void ViewElement::insertChild(ViewElement* child, int zOrder)
{
    child->retain();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_arrival = g_nextArrival++;
    m_children.push_back(child);
    m_childrenDirty = true;
    // The links are complete before the hook runs, so onEnter can use getParent(). Under an idle
    // parent the child waits until that parent's own onEnter reaches it.
    if (m_running)
        child->onEnter();
}

ViewElement* ViewElement::getChildByTag(int tag) const
{
    for (ViewElement* child : getChildren())
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

ViewElement* ViewElement::getChildByName(const std::string& name) const
{
    for (ViewElement* child : getChildren())
        if (child->m_name == name)
            return child;
    return nullptr;
}

// Hands out the live list, not a copy: adding or removing children while iterating over it can
// invalidate the iterators.
const std::vector<ViewElement*>& ViewElement::getChildren() const
{
    sortChildren();
    return m_children;
}

void ViewElement::sortChildren() const
{
    if (!m_childrenDirty)
        return;
    // Example: (z 0, arrival 5), (z -1, arrival 9), (z 0, arrival 2) come out as arrivals 9, 2, 5.
    std::sort(m_children.begin(), m_children.end(), [](const ViewElement* a, const ViewElement* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

void ViewElement::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->ViewElement::removeChild(this, cleanup);  // the real parent, never a redirect
}

void ViewElement::removeChild(ViewElement* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void ViewElement::removeChildByTag(int tag, bool cleanup)
{
    // Goes through the found element's own parent, since an override of getChildByTag may return
    // one that is not a direct child.
    if (ViewElement* child = getChildByTag(tag))
        child->removeFromParent(cleanup);
}

void ViewElement::removeChildByName(const std::string& name, bool cleanup)
{
    if (ViewElement* child = getChildByName(name))
        child->removeFromParent(cleanup);
}

bool ViewElement::isAncestorOf(const ViewElement* other) const
{
    for (const ViewElement* up = other ? other->m_parent : nullptr; up; up = up->m_parent)
        if (up == this)
            return true;
    return false;
}

void ViewElement::removeAllChildren(bool cleanup)
{
    // Exit hooks may edit this list; detach from a snapshot and skip what went meanwhile.
    const std::vector<ViewElement*> children = getChildren();
    for (ViewElement* child : children)
        child->retain();
    for (ViewElement* child : children) {
        if (child->m_parent == this)
            detachChild(child, cleanup);
        child->release();
    }
}

// onExit and cleanup run while the child is still linked, so its hooks can reach the parent. Those
// hooks may remove the child themselves; the list is therefore searched only afterwards, and the
// tree's reference is given up only if the link still stands, never twice.
void ViewElement::detachChild(ViewElement* child, bool cleanup)
{
    child->retain();  // the exit hooks below may drop other references
    if (m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end() && child->m_parent == this) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->autorelease();  // the tree's reference goes at the end of the frame
    }
    child->release();
}

// --- identity and order

void ViewElement::setZOrder(int zOrder)
{
    if (m_zOrder == zOrder)
        return;
    // Only marks the parent's list; the next getChildren() sorts it. The arrival number stays, so
    // among equal z-orders the older element still comes first.
    m_zOrder = zOrder;
    if (m_parent)
        m_parent->m_childrenDirty = true;
}

// --- geometry

Point2 ViewElement::getAnchorPointInPoints() const
{
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

Transform2 ViewElement::getLocalTransform() const
{
    // position * rotation * scale * (-anchor); the rotation is clockwise with y up.
    const double radians = static_cast<double>(m_rotation) * 3.14159265358979323846 / 180.0;
    const float cs = m_rotation == 0.0f ? 1.0f : static_cast<float>(std::cos(radians));
    const float sn = m_rotation == 0.0f ? 0.0f : static_cast<float>(std::sin(radians));
    Transform2 t;
    // At 90 degrees and scale 1, cs = 0 and sn = 1 give a = 0, b = -1, c = 1, d = 0, so (1, 0)
    // turns to (0, -1): clockwise.
    t.a = cs * m_scaleX;
    t.b = -sn * m_scaleX;
    t.c = sn * m_scaleY;
    t.d = cs * m_scaleY;
    // The translation puts the pivot on m_position. Position (100, 50), size 40 x 20, anchor (0.5,
    // 0.5) and scale 2 give the pivot (20, 10), so tx = 100 - 40 = 60 and ty = 50 - 20 = 30. With
    // the anchor ignored, scale and rotation also work about the lower-left corner.
    const Point2 pivot = m_ignoreAnchor ? Point2{} : getAnchorPointInPoints();
    t.tx = m_position.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = m_position.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

// Each ancestor goes on the left, so the element's own transform applies first and the root's
// last. Nothing is cached; a moved ancestor shows at the next call.
Transform2 ViewElement::getWorldTransform() const
{
    Transform2 t = getLocalTransform();
    for (const ViewElement* up = m_parent; up; up = up->m_parent)
        t = up->getLocalTransform() * t;
    return t;
}

Point2 ViewElement::convertToNodeSpace(const Point2& world) const { return getWorldTransform().inverse().apply(world); }

Point2 ViewElement::convertToWorldSpace(const Point2& local) const { return getWorldTransform().apply(local); }

Rect2 ViewElement::getBoundingBox() const
{
    return getLocalTransform().applyRect({0, 0, m_contentSize.width, m_contentSize.height});
}

Rect2 ViewElement::getWorldBoundingBox() const
{
    return getWorldTransform().applyRect({0, 0, m_contentSize.width, m_contentSize.height});
}

Point2 ViewElement::getWorldCenter() const
{
    return convertToWorldSpace({m_contentSize.width / 2, m_contentSize.height / 2});
}

bool ViewElement::containsWorldPoint(const Point2& world) const
{
    return Rect2(0, 0, m_contentSize.width, m_contentSize.height).contains(convertToNodeSpace(world));
}

// --- look

bool ViewElement::isVisibleInTree() const
{
    for (const ViewElement* e = this; e; e = e->m_parent)
        if (!e->m_visible)
            return false;
    return true;
}

uint8_t ViewElement::getDisplayedOpacity() const
{
    unsigned value = m_opacity;
    // Each step rounds down: 128 under a parent of 128 gives 16384 / 255 = 64, and a grandparent
    // of 200 makes that 12800 / 255 = 50. At 0 the walk can stop, as nothing raises it again.
    for (const ViewElement* up = m_parent; up && value > 0; up = up->m_parent)
        value = value * up->m_opacity / 255;
    return static_cast<uint8_t>(value);
}

// --- motions

Motion* ViewElement::runMotion(Motion* motion)
{
    if (!motion)
        return nullptr;
    motions().run(motion, this, !m_running);
    return motion;
}

void ViewElement::stopAllMotions() { motions().stopAll(this); }

void ViewElement::stopMotion(Motion* motion)
{
    if (motion && motion->getTarget() == this)
        motions().stop(motion);
}

void ViewElement::stopMotionByTag(int tag) { motions().stopByTag(this, tag); }

Motion* ViewElement::getMotionByTag(int tag) const { return motions().getByTag(this, tag); }

size_t ViewElement::getRunningMotionCount() const { return motions().countFor(this); }

// --- lifecycle

void ViewElement::onEnter()
{
    // Set before the children are visited. If a hook removes a child and adds it again during the
    // walk, insertChild enters it at once, and the m_running test below keeps it from entering
    // twice.
    m_running = true;
    clock().resume(this);
    motions().resume(this);
    const std::vector<ViewElement*> children = getChildren();
    for (ViewElement* child : children)
        child->retain();
    for (ViewElement* child : children) {
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
        child->release();
    }
}

void ViewElement::onExit()
{
    // Cleared first, so a child added by an exit hook is not entered in a branch that is leaving.
    // Timers and motions are only paused; without a cleanup they go on when the element enters
    // again.
    m_running = false;
    clock().pause(this);
    motions().pause(this);
    const std::vector<ViewElement*> children = getChildren();
    for (ViewElement* child : children)
        child->retain();
    for (ViewElement* child : children) {
        if (child->m_parent == this && child->m_running)
            child->onExit();
        child->release();
    }
}

void ViewElement::cleanup()
{
    // Unlike onExit, this discards timers and motions for good. The tree links and m_running stay
    // as they are.
    clock().unscheduleAll(this);
    motions().stopAll(this);
    const std::vector<ViewElement*> children = getChildren();
    for (ViewElement* child : children)
        child->retain();
    for (ViewElement* child : children) {
        child->cleanup();
        child->release();
    }
}

// --- timers

void ViewElement::scheduleUpdate()
{
    clock().scheduleUpdate(this, [this](float dt) { update(dt); });
    // A timer set up before the element joins the running tree waits for onEnter to resume it.
    if (!m_running)
        clock().pause(this);
}

void ViewElement::unscheduleUpdate() { clock().unscheduleUpdate(this); }

void ViewElement::update(float) {}

void ViewElement::schedule(const std::string& key, std::function<void(float)> callback, float interval,
                           unsigned runs, float delay)
{
    clock().schedule(this, key, std::move(callback), interval, runs, delay);
    if (!m_running)
        clock().pause(this);
}

void ViewElement::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay)
{
    schedule(key, std::move(callback), 0.0f, 1, delay);
}

void ViewElement::unschedule(const std::string& key) { clock().unschedule(this, key); }

void ViewElement::unscheduleAllCallbacks() { clock().unscheduleAll(this); }

bool ViewElement::isScheduled(const std::string& key) const { return clock().isScheduled(this, key); }

}  // namespace platform
