/*
 * Routes touches, wheel steps and keys to listeners and widgets. For a touch, dispatchOrder lists
 * the candidates: fixed listeners of negative priority, the running screen's tree from the top
 * down, then the other fixed listeners. touchBegan offers the touch along that list and stores the
 * takers in m_touches under its id, and later moves and the end go only to them. Entries are
 * shared, so one removed during a dispatch stays alive there and is silenced by its removed flag.
 * m_attached is the field that holds the keyboard.
 */
#include "platform/input/InputRouter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"
#include "platform/view/Widget.h"

namespace platform {

InputRouter::InputRouter() = default;

InputRouter::~InputRouter() = default;

// --- listeners

void InputRouter::addListener(TouchListener* listener, ViewElement* element)
{
    if (!listener || !element)
        return;
    m_entries.push_back(std::make_shared<Entry>(Entry{Retained<TouchListener>(listener), element, 0, true}));
}

// A negative priority comes before the whole screen tree, 0 and above after it. Without an owner
// the listener stays live across screens; with one it is heard only while that owner runs.
void InputRouter::addFixedListener(TouchListener* listener, int priority, const ViewElement* owner)
{
    if (!listener)
        return;
    m_entries.push_back(std::make_shared<Entry>(Entry{Retained<TouchListener>(listener), owner, priority, false}));
}

void InputRouter::removeListener(TouchListener* listener)
{
    std::erase_if(m_entries, [listener](const EntryPtr& e) {
        if (e->listener.get() != listener)
            return false;
        // A touch in flight may still hold this entry as a claim; the flag makes claimLive turn it
        // down.
        e->removed = true;
        return true;
    });
}

void InputRouter::removeListenersOf(const ViewElement* element)
{
    std::erase_if(m_entries, [element](const EntryPtr& e) {
        if (e->element != element)
            return false;
        e->removed = true;
        return true;
    });
    removeKeyListeners(element);
}

void InputRouter::removeKeyListeners(const ViewElement* owner)
{
    std::erase_if(m_keys, [owner](const std::shared_ptr<KeyEntry>& k) {
        if (k->owner != owner)
            return false;
        k->removed = true;
        return true;
    });
}

void InputRouter::removeAllListeners()
{
    // The entries stay alive in any dispatch snapshot; the flag keeps them quiet there.
    for (auto& e : m_entries)
        e->removed = true;
    for (auto& k : m_keys)
        k->removed = true;
    // Swapped out first so that m_entries is already empty if releasing a listener calls back into
    // the router.
    std::vector<EntryPtr> entries;
    entries.swap(m_entries);
    m_keys.clear();
}

size_t InputRouter::listenerCount() const { return m_entries.size() + m_keys.size(); }

void InputRouter::forgetElement(const ViewElement* element)
{
    removeListenersOf(element);
    for (auto& [id, active] : m_touches)
        for (auto& claim : active.claims)
            if (claim.entry && claim.entry->element == element)
                claim.entry->removed = true;
}

// --- keys

void InputRouter::addKeyListener(const ViewElement* owner, std::function<void(int)> listener)
{
    if (!listener)
        return;
    m_keys.push_back(std::make_shared<KeyEntry>(KeyEntry{owner, std::move(listener)}));
}

// A key is used by the first stage that fits: Tab moves between fields, Back or Return closes an
// open keyboard, Back goes to the topmost modal sheet, and the rest reaches the key listeners.
// Return with no open field is thus heard by the listeners.
void InputRouter::pressKey(int keyCode)
{
    if (keyCode == kKeyTab || keyCode == kKeyBackTab) {
        moveBetweenFields(keyCode == kKeyTab);
        return;
    }
    if ((keyCode == kKeyBack || keyCode == kKeyReturn) && m_attached) {
        Retained<TextInput> field = m_attached;
        detachKeyboard();
        if (keyCode == kKeyReturn)
            field->keyboardReturn();
        return;
    }
    if (keyCode == kKeyBack)
        if (Retained<Sheet> popup = topmostModal()) {
            popup->onBackKey();  // one key, one action: the screens below hear nothing
            return;
        }
    // The copy lets a listener add or remove others: an added one waits for the next key, a
    // removed one is skipped by its flag.
    const auto snapshot = m_keys;
    for (const auto& k : snapshot) {
        if (k->removed || !ownerActive(k->owner))
            continue;
        auto listener = k->listener;
        listener(keyCode);
    }
}

Sheet* InputRouter::topmostModal() const
{
    // Drawing order: the last modal sheet reached is drawn over the others.
    Sheet* top = nullptr;
    std::function<void(ViewElement*)> visit = [&](ViewElement* e) {
        if (!e->isVisible())
            return;
        const auto& children = e->getChildren();
        auto it = children.begin();
        // Children are expected in rising z order; those below 0 are drawn under their parent, so
        // they are visited before it.
        for (; it != children.end() && (*it)->getZOrder() < 0; ++it)
            visit(*it);
        if (auto* sheet = dynamic_cast<Sheet*>(e); sheet && sheet->isModal() && sheet->isRunning())
            top = sheet;
        for (; it != children.end(); ++it)
            visit(*it);
    };
    if (Screen* screen = ScreenHost::instance().getRunningScreen())
        visit(screen);
    return top;
}

// --- touches

bool InputRouter::ownerActive(const ViewElement* element)
{
    // No owner means active on any screen.
    return !element || (element->isRunning() && element->isVisibleInTree());
}

// Appends the candidates at the point to out. With children of z -1, 0 and 2 the order is 2, 0,
// the element itself, then -1. At one element the attached listeners come before its own widget.
void InputRouter::walk(ViewElement* element, const Point2& point,
                       const std::multimap<const ViewElement*, EntryPtr>& attached, std::vector<Claim>& out) const
{
    if (!element->isVisible())
        return;  // and nothing under it
    const auto& children = element->getChildren();
    // Outside a clipping element its children cannot be hit, but the element's own listeners and
    // widget are still considered.
    const bool childrenReachable = !element->clipsChildren() || element->containsWorldPoint(point);
    auto it = children.rbegin();
    if (childrenReachable) {
        // Topmost first: children drawn over this element, then it, then those drawn under it.
        for (; it != children.rend() && (*it)->getZOrder() >= 0; ++it)
            walk(*it, point, attached, out);
    }
    // Listeners get no hit test here; they are offered touches anywhere on the screen and their
    // began decides.
    auto [from, to] = attached.equal_range(element);
    for (auto a = from; a != to; ++a)
        out.push_back(Claim{a->second, {}});
    if (auto* widget = dynamic_cast<Widget*>(element); widget && widget->isTouchEnabled() && widget->hitTest(point))
        out.push_back(Claim{nullptr, Retained<Widget>(widget)});
    if (childrenReachable)
        for (; it != children.rend(); ++it)
            walk(*it, point, attached, out);
}

std::vector<InputRouter::Claim> InputRouter::dispatchOrder(const Point2& point) const
{
    std::vector<EntryPtr> before, after;
    // Indexed by element so that walk finds an element's listeners directly; one whose element is
    // outside the running screen's tree is not reached.
    std::multimap<const ViewElement*, EntryPtr> attached;
    for (const auto& e : m_entries) {
        if (e->sceneGraph)
            attached.emplace(e->element, e);
        else
            (e->priority < 0 ? before : after).push_back(e);
    }
    auto byPriority = [](const EntryPtr& a, const EntryPtr& b) { return a->priority < b->priority; };
    // Stable, so listeners of equal priority keep the order in which they were added.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<Claim> order;
    for (auto& e : before)
        order.push_back(Claim{e, {}});
    if (Screen* screen = ScreenHost::instance().getRunningScreen())
        walk(screen, point, attached, order);
    for (auto& e : after)
        order.push_back(Claim{e, {}});
    return order;
}

bool InputRouter::claimLive(const Claim& claim) const
{
    // Asked again before each delivery, because an earlier call-back may have removed or disabled
    // the target or taken it off screen. Visibility does not count here, so a claimed touch goes
    // on after its element is hidden.
    if (claim.widget)
        return claim.widget->isRunning();
    return !claim.entry->removed && claim.entry->listener->isEnabled() &&
           (!claim.entry->element || claim.entry->element->isRunning());
}

void InputRouter::touchBegan(const Point2& point, int id)
{
    if (auto stale = m_touches.find(id); stale != m_touches.end()) {
        const Point2 last = stale->second.touch.location;  // a copy: finishing the touch erases its entry
        finishTouch(last, id, true);                        // a began without an end: close the old one
    }

    // A tap anywhere but on the open field closes the keyboard.
    if (m_attached && !(m_attached->isRunning() && m_attached->isVisibleInTree() && m_attached->hitTest(point)))
        detachKeyboard();

    ActiveTouch active;
    active.touch = Touch{id, point, point, point};
    for (const Claim& candidate : dispatchOrder(point)) {
        if (!claimLive(candidate))
            continue;
        // A widget that accepts ends the search, a listener only if it swallows. A non-swallowing
        // listener above a button can therefore share the touch with it.
        if (candidate.widget) {
            if (candidate.widget->handleTouchBegan(active.touch)) {
                active.claims.push_back(candidate);
                break;
            }
            continue;
        }
        // This matters for fixed listeners, whose owners walk has not tested for visibility.
        if (candidate.entry->element && !candidate.entry->element->isVisibleInTree())
            continue;
        Retained<TouchListener> listener = candidate.entry->listener;
        if (listener->began(active.touch)) {
            active.claims.push_back(candidate);
            if (listener->swallowsTouches())
                break;
        }
    }
    // With no taker the id stays unknown, so its later moves and end are ignored.
    if (!active.claims.empty())
        m_touches[id] = std::move(active);
}

void InputRouter::touchMoved(const Point2& point, int id)
{
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = point;
    const Touch touch = it->second.touch;
    // A press on a widget inside a scroll pane that moves on becomes the pane's drag: the
    // widget is let go without acting, and the pane scrolls from where the touch began.
    if (it->second.claims.size() == 1 && it->second.claims[0].widget) {
        Retained<Widget> widget = it->second.claims[0].widget;
        // Squares are compared to spare a root, and the distance must exceed the slop: if that
        // were 10, a move of (6, 8) would still be a press.
        const Point2 moved = touch.location - touch.start;
        ScrollPane* pane = nullptr;
        if (!dynamic_cast<ScrollPane*>(widget.get()) && moved.x * moved.x + moved.y * moved.y > kDragSlop * kDragSlop)
            for (ViewElement* up = widget->getParent(); up && !pane; up = up->getParent())
                if (auto* p = dynamic_cast<ScrollPane*>(up); p && p->isRunning() && p->isVisibleInTree() && p->isEnabled())
                    pane = p;
        if (pane) {
            // The claim changes hands before any call-back, since a call-back may end the touch
            // and leave the iterator dangling.
            it->second.claims[0].widget = Retained<Widget>(pane);
            widget->handleTouchCancelled(touch);
            Touch from = touch;
            // The pane is started where the finger went down and then moved to the present point,
            // so the distance spent on passing the slop is scrolled as well: from 100 to 130 gives
            // 30, not just the last step.
            from.location = from.previous = touch.start;
            pane->handleTouchBegan(from);
            Touch drag = touch;
            drag.previous = touch.start;
            pane->handleTouchMoved(drag);
            return;
        }
    }
    const std::vector<Claim> claims = it->second.claims;  // a call-back may end this touch
    for (const Claim& claim : claims) {
        if (!claimLive(claim))
            continue;
        if (claim.widget)
            claim.widget->handleTouchMoved(touch);
        else
            Retained<TouchListener>(claim.entry->listener)->moved(touch);
    }
}

void InputRouter::touchEnded(const Point2& point, int id) { finishTouch(point, id, false); }

void InputRouter::touchCancelled(const Point2& point, int id) { finishTouch(point, id, true); }

void InputRouter::finishTouch(const Point2& point, int id, bool cancelled)
{
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    // Taken out of the map before any call-back, so a handler may start a touch with the same id,
    // and finishing this one again does nothing.
    ActiveTouch active = std::move(it->second);
    m_touches.erase(it);
    active.touch.previous = active.touch.location;
    active.touch.location = point;
    for (const Claim& claim : active.claims) {
        if (!claimLive(claim))
            continue;  // gone with its screen: a switch mid-touch ends nothing on the new one
        if (claim.widget) {
            if (cancelled)
                claim.widget->handleTouchCancelled(active.touch);
            else
                claim.widget->handleTouchEnded(active.touch);
        } else {
            Retained<TouchListener> listener = claim.entry->listener;
            if (cancelled)
                listener->cancelled(active.touch);
            else
                listener->ended(active.touch);
        }
    }
}

void InputRouter::scrollWheel(const Point2& point, float stepsX, float stepsY)
{
    // Only the topmost live widget under the point counts and listeners are passed over; from it
    // the search goes up to the nearest visible, enabled pane, which may be the widget itself.
    for (const Claim& candidate : dispatchOrder(point)) {
        if (!candidate.widget || !claimLive(candidate))
            continue;
        for (ViewElement* up = candidate.widget.get(); up; up = up->getParent())
            if (auto* pane = dynamic_cast<ScrollPane*>(up); pane && pane->isVisibleInTree() && pane->isEnabled()) {
                // The wheel turned towards the user shows what lies below, as a drag upwards does;
                // a pane that only scrolls sideways takes it as a move to the right.
                if (pane->getDirection() == ScrollPane::Direction::Horizontal)
                    pane->scrollBy({(stepsY - stepsX) * kWheelStep, 0.0f});
                else
                    pane->scrollBy({-stepsX * kWheelStep, -stepsY * kWheelStep});
                return;
            }
        return;  // the topmost widget there is in no pane
    }
}

void InputRouter::cancelAllTouches()
{
    while (!m_touches.empty()) {
        auto it = m_touches.begin();
        finishTouch(it->second.touch.location, it->first, true);
    }
}

// --- keyboard

bool InputRouter::reachable(const Widget* widget) const
{
    // A field a tap could reach: the first live widget at its centre is the field itself,
    // so one under a popup's cover is left out.
    for (const Claim& candidate : dispatchOrder(widget->getWorldCenter())) {
        if (!claimLive(candidate))
            continue;
        if (candidate.widget)
            return candidate.widget.get() == widget;
        // A swallowing listener in front counts as blocking without being asked, since calling its
        // began would announce a touch that does not exist.
        if (candidate.entry->listener->swallowsTouches() &&
            (!candidate.entry->element || candidate.entry->element->isVisibleInTree()))
            return false;
    }
    return false;
}

std::vector<TextInput*> InputRouter::reachableFields() const
{
    std::vector<TextInput*> fields;
    std::function<void(ViewElement*)> visit = [&](ViewElement* e) {
        if (!e->isVisible())
            return;
        if (auto* field = dynamic_cast<TextInput*>(e); field && field->isTouchEnabled() && field->isEnabled())
            fields.push_back(field);
        for (ViewElement* child : e->getChildren())
            visit(child);
    };
    if (Screen* screen = ScreenHost::instance().getRunningScreen())
        visit(screen);
    // The walk looks only at each field and its ancestors; this second check finds out what covers
    // it.
    std::erase_if(fields, [this](TextInput* f) { return !reachable(f); });
    // Reading order: top to bottom, then left to right.
    std::stable_sort(fields.begin(), fields.end(), [](TextInput* a, TextInput* b) {
        const Point2 pa = a->getWorldCenter(), pb = b->getWorldCenter();
        if (std::abs(pa.y - pb.y) > 1.0f)
            return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return fields;
}

void InputRouter::moveBetweenFields(bool forward)
{
    const std::vector<TextInput*> fields = reachableFields();
    if (fields.empty())
        return;
    auto at = std::find(fields.begin(), fields.end(), m_attached.get());
    // If the attached field is not in the list, or none is attached, moving forward starts at the
    // first field and moving back at the last.
    size_t next = 0;
    if (at != fields.end()) {
        const size_t i = static_cast<size_t>(at - fields.begin());
        // With three fields, forward from index 2 gives 0 and backward from 0 gives (0 + 3 - 1) %
        // 3 = 2; adding the size keeps the unsigned index from going below zero.
        next = forward ? (i + 1) % fields.size() : (i + fields.size() - 1) % fields.size();
    } else if (!forward) {
        next = fields.size() - 1;
    }
    Retained<TextInput> field(fields[next]);
    field->attachKeyboard();
}

void InputRouter::attachKeyboard(TextInput* input)
{
    if (!input || m_attached.get() == input)
        return;
    // The old field hears of its loss before the new one is set, so two fields are not attached at
    // once.
    detachKeyboard();
    m_attached = input;
    input->keyboardAttached();
}

void InputRouter::detachKeyboard()
{
    if (!m_attached)
        return;
    Retained<TextInput> input = m_attached;
    // Cleared before the call-back, so a nested detachKeyboard finds nothing to do; the local copy
    // keeps the field alive meanwhile.
    m_attached.reset();
    input->keyboardDetached();
}

void InputRouter::insertText(const std::string& text)
{
    if (!m_attached)
        return;
    Retained<TextInput> input = m_attached;
    // For "ab", a newline and "cd", this inserts "ab", closes the keyboard and then triggers the
    // return; "cd" is not inserted.
    const size_t newline = text.find('\n');
    input->keyboardInsert(text.substr(0, newline));
    if (newline != std::string::npos) {
        detachKeyboard();
        input->keyboardReturn();
    }
}

void InputRouter::deleteBackward()
{
    if (Retained<TextInput> input = m_attached)
        input->keyboardDelete();
}

// Drops touches and the keyboard field silently: no cancelled or keyboardDetached call is made.
void InputRouter::clear()
{
    removeAllListeners();
    m_touches.clear();
    m_attached.reset();
}

}  // namespace platform
