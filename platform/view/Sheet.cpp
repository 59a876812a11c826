/*
 * Makes a layer the size of the visible screen that listens for keys on demand, passing each key
 * code to the virtual onKeyReleased, which does nothing unless overridden.
 */
#include "platform/view/Sheet.h"

#include "platform/host/ScreenHost.h"

namespace platform {

Sheet* Sheet::create()
{
    auto* sheet = new Sheet();
    sheet->init();
    sheet->autorelease();
    return sheet;
}

Sheet::Sheet()
{
    setContentSize(ScreenHost::instance().getVisibleSize());
    setIgnoreAnchorForPosition(true);
}

Sheet::~Sheet() = default;

void Sheet::setKeypadEnabled(bool enabled)
{
    // Without this, enabling twice would call addKeyListener twice for the same sheet.
    if (enabled == m_keypad)
        return;
    m_keypad = enabled;
    InputRouter& input = ScreenHost::instance().input();
    if (enabled)
        input.addKeyListener(this, [this](int keyCode) { onKeyReleased(keyCode); });
    else
        input.removeKeyListeners(this);
}

void Sheet::onKeyReleased(int) {}

}  // namespace platform
