/*
 * Keeps a ticked state and picks the textures that show it. A click flips the state and reports
 * it, and the two texture getters work out their answer from the ticked, enabled and highlighted
 * states at each call, so nothing has to be refreshed when one of these changes.
 */
#include "platform/view/TickBox.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

namespace platform {

namespace {
Texture* load(const std::string& image) { return image.empty() ? nullptr : TextureStore::instance().get(image); }
}  // namespace

TickBox* TickBox::create(const std::string& background, const std::string& backgroundSelected,
                         const std::string& cross, const std::string& backgroundDisabled,
                         const std::string& crossDisabled)
{
    auto* t = new TickBox();
    t->init();
    t->m_background = load(background);
    t->m_backgroundSelected = load(backgroundSelected);
    t->m_cross = load(cross);
    t->m_backgroundDisabled = load(backgroundDisabled);
    t->m_crossDisabled = load(crossDisabled);
    // The normal background alone sets the size; without one the box is 0 x 0.
    t->setContentSize(t->m_background ? t->m_background->getSize() : Extent2{});
    t->autorelease();
    return t;
}

TickBox::TickBox() { setTouchEnabled(true); }

void TickBox::onClicked()
{
    m_selected = !m_selected;
    // The state is already flipped here, and the copy lets the callback replace itself.
    if (SelectionCallback callback = m_selection)
        callback(this, m_selected);
}

Texture* TickBox::getBackgroundTexture() const
{
    // Disabled comes before highlighted. A state without its own image falls through to the next
    // choice and at last to the normal background.
    if (!isEnabled() && m_backgroundDisabled)
        return m_backgroundDisabled.get();
    if (isHighlighted() && m_backgroundSelected)
        return m_backgroundSelected.get();
    return m_background.get();
}

Texture* TickBox::getCrossTexture() const
{
    if (!m_selected)
        return nullptr;
    // A disabled ticked box without a disabled cross shows the normal one.
    return !isEnabled() && m_crossDisabled ? m_crossDisabled.get() : m_cross.get();
}

}  // namespace platform
