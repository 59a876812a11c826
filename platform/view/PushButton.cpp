/*
 * Keeps a button's images and title and answers which texture and zoom fit its present state.
 * Loading the normal image sets the size, and each size change centres the title again. The title
 * is a child label made on first use: its setters make it, while getTitleText and getTitleFontSize
 * answer without one.
 */
#include "platform/view/PushButton.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"
#include "platform/view/TextLabel.h"

namespace platform {

namespace {
// Null stands for no image in that state; getCurrentTexture relies on it.
Texture* load(const std::string& image) { return image.empty() ? nullptr : TextureStore::instance().get(image); }
}  // namespace

PushButton* PushButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    auto* b = new PushButton();
    b->init();
    b->loadTextureNormal(normal);
    b->m_pressed = load(pressed);
    b->m_disabled = load(disabled);
    b->autorelease();
    return b;
}

PushButton::PushButton() { setTouchEnabled(true); }

void PushButton::loadTextureNormal(const std::string& image)
{
    m_normal = load(image);
    setContentSize(getNormalTextureSize());
}

void PushButton::loadTexturePressed(const std::string& image) { m_pressed = load(image); }

void PushButton::loadTextureDisabled(const std::string& image) { m_disabled = load(image); }

Extent2 PushButton::getNormalTextureSize() const { return m_normal ? m_normal->getSize() : Extent2{}; }

Texture* PushButton::getCurrentTexture() const
{
    // A missing disabled or pressed image falls through to the normal one. The enabled test in the
    // second case keeps a disabled button that is still highlighted from showing as pressed.
    if (!isEnabled() && m_disabled)
        return m_disabled.get();
    if (isEnabled() && isHighlighted() && m_pressed)
        return m_pressed.get();
    return m_normal.get();
}

TextLabel* PushButton::getTitleLabel()
{
    if (!m_title) {
        m_title = TextLabel::create("", "", 14.0f);
        m_title->setHorizontalAlignment(HAlign::Center);
        m_title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(m_title, 1);
    }
    return m_title;
}

void PushButton::setTitleText(const std::string& text) { getTitleLabel()->setString(text); }

std::string PushButton::getTitleText() const { return m_title ? m_title->getString() : std::string(); }

void PushButton::setTitleFontName(const std::string& font) { getTitleLabel()->setFontName(font); }

void PushButton::setTitleFontSize(float size) { getTitleLabel()->setFontSize(size); }

// 14 is also the size getTitleLabel gives a new label, so the answer does not change when the
// label is made; change both together.
float PushButton::getTitleFontSize() const { return m_title ? m_title->getFontSize() : 14.0f; }

void PushButton::setTitleColor(const Rgb3& color) { getTitleLabel()->setTextColor(Rgba4(color)); }

float PushButton::getPressZoom() const
{
    // With the zoom switched on and the default scale of 0.1, an enabled, highlighted button gives
    // 1.1; otherwise 1 leaves it as it is.
    return m_zoomOnPress && isEnabled() && isHighlighted() ? 1.0f + m_zoomScale : 1.0f;
}

void PushButton::setContentSize(const Extent2& size)
{
    Widget::setContentSize(size);
    // No title exists yet when create sets the first size.
    if (m_title)
        m_title->setPosition(size.width / 2, size.height / 2);
}

std::string PushButton::describe() const
{
    std::string d = m_normal ? m_normal->getName() : std::string("(no image)");
    if (m_title && !m_title->getString().empty())
        d += " \"" + m_title->getString() + "\"";
    if (!isEnabled())
        d += " disabled";
    if (!isTouchEnabled())
        d += " touch-off";
    return d;
}

}  // namespace platform
