/*
 * Builds an edit box over an optional background child and narrows its text by the input mode. The
 * mode is stored before the current text is set again, so that filter judges the text by the new
 * mode.
 */
#include "platform/view/NativeEditBox.h"

#include "platform/view/NineSlice.h"

namespace platform {

NativeEditBox* NativeEditBox::create(const Extent2& size, const std::string& background)
{
    return create(size, background.empty() ? nullptr : NineSlice::create(background));
}

NativeEditBox* NativeEditBox::create(const Extent2& size, NineSlice* background)
{
    auto* e = new NativeEditBox();
    e->init();
    e->setContentSize(size);
    if (background) {
        background->setPreferredSize(size);
        // A NineSlice starts with a centre anchor; with (0, 0) at the origin it covers the box
        // exactly.
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        e->addChild(background, -1);
        e->m_background = background;
    }
    e->autorelease();
    return e;
}

void NativeEditBox::setInputMode(InputMode mode)
{
    m_mode = mode;
    setString(getString());  // drop what the new mode does not allow
}

std::string NativeEditBox::filter(const std::string& text) const
{
    if (m_mode != InputMode::Numeric)
        return text;
    std::string digits;
    // In numeric mode "a-12.5" becomes "125": the sign and the point go too.
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    return digits;
}

}  // namespace platform
