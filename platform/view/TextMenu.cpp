/*
 * Keeps text labels as children, each paired with a callback, and follows one touch over them. The
 * item under the touch is remembered at its beginning, dropped when the touch leaves it, and fired
 * at the end if it is still the same.
 */
#include "platform/view/TextMenu.h"

#include "platform/view/TextLabel.h"

namespace platform {

TextMenu* TextMenu::create()
{
    auto* m = new TextMenu();
    m->init();
    m->autorelease();
    return m;
}

TextMenu::TextMenu()
{
    setAnchorPoint({0, 0});
    setTouchEnabled(true);
}

TextLabel* TextMenu::addItem(const std::string& text, const std::string& font, float size,
                             std::function<void()> callback)
{
    TextLabel* label = TextLabel::create(text, font, size);
    // The menu retains the label itself, so the pointer in the list stays valid even if the label
    // is removed as a child.
    m_items.push_back(Item{Retained<TextLabel>(label), std::move(callback)});
    addChild(label);
    return label;
}

TextLabel* TextMenu::getItem(size_t index) const { return index < m_items.size() ? m_items[index].label.get() : nullptr; }

int TextMenu::itemAt(const Point2& world) const
{
    // Searches from the last added item, so that one wins where labels overlap.
    for (size_t i = m_items.size(); i-- > 0;) {
        const TextLabel* label = m_items[i].label.get();
        // A label taken out of the menu stays in the list but can no longer be hit.
        if (label->getParent() == this && label->isVisible() && label->containsWorldPoint(world))
            return static_cast<int>(i);
    }
    return -1;
}

bool TextMenu::hitTest(const Point2& world) const { return itemAt(world) >= 0; }

bool TextMenu::handleTouchBegan(const Touch& touch)
{
    // A disabled menu still accepts the touch but selects nothing.
    m_selected = isEnabled() ? itemAt(touch.location) : -1;
    return true;
}

void TextMenu::handleTouchMoved(const Touch& touch)
{
    // Moving back onto the item does not select it again.
    if (m_selected >= 0 && itemAt(touch.location) != m_selected)
        m_selected = -1;  // moved off: this touch fires nothing
}

void TextMenu::handleTouchEnded(const Touch& touch)
{
    const int selected = m_selected;
    // Cleared before the callback runs, so no selection is left behind whatever it does.
    m_selected = -1;
    if (selected < 0 || !isEnabled() || itemAt(touch.location) != selected)
        return;
    // Copied because the callback may add items, which can move the list's storage.
    if (std::function<void()> callback = m_items[static_cast<size_t>(selected)].callback)
        callback();
}

void TextMenu::handleTouchCancelled(const Touch&) { m_selected = -1; }

}  // namespace platform
