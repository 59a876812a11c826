#include "platform/view/ViewElement.h"

#include <algorithm>

#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"

namespace platform {

namespace {
uint64_t g_nextArrival = 1;

FrameClock& clock() { return ScreenHost::instance().clock(); }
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
    NoticeBoard::instance().removeAllObservers(this);
    std::vector<ViewElement*> children;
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
    if (!child) {
        DebugLog::warn("ViewElement::addChild: no child");
        return;
    }
    if (child->m_parent) {
        DebugLog::warn("ViewElement::addChild: the child already has a parent");
        return;
    }
    for (const ViewElement* up = this; up; up = up->m_parent) {
        if (up == child) {
            DebugLog::warn("ViewElement::addChild: a child cannot hold its own ancestor");
            return;
        }
    }
    insertChild(child, zOrder);
}

void ViewElement::addChild(ViewElement* child, int zOrder, int tag)
{
    if (child)
        child->m_tag = tag;
    addChild(child, zOrder);
}

void ViewElement::addChild(ViewElement* child, int zOrder, const std::string& name)
{
    if (child)
        child->m_name = name;
    addChild(child, zOrder);
}

void ViewElement::insertChild(ViewElement* child, int zOrder)
{
    child->retain();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_arrival = g_nextArrival++;
    m_children.push_back(child);
    m_childrenDirty = true;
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

const std::vector<ViewElement*>& ViewElement::getChildren() const
{
    sortChildren();
    return m_children;
}

void ViewElement::sortChildren() const
{
    if (!m_childrenDirty)
        return;
    std::sort(m_children.begin(), m_children.end(), [](const ViewElement* a, const ViewElement* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

void ViewElement::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void ViewElement::removeChild(ViewElement* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void ViewElement::removeChildByTag(int tag, bool cleanup)
{
    if (ViewElement* child = getChildByTag(tag))
        detachChild(child, cleanup);
}

void ViewElement::removeChildByName(const std::string& name, bool cleanup)
{
    if (ViewElement* child = getChildByName(name))
        detachChild(child, cleanup);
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
    m_zOrder = zOrder;
    if (m_parent)
        m_parent->m_childrenDirty = true;
}

// --- lifecycle

void ViewElement::onEnter()
{
    m_running = true;
    clock().resume(this);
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
    m_running = false;
    clock().pause(this);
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
    clock().unscheduleAll(this);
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
