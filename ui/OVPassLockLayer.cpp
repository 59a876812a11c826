/*
 * Supplies the numeric device editor that PassPrompt::onOpen asks its traits for, and an
 * autoreleased prompt.
 */
#include "ui/OVPassLockLayer.h"

#include "platform/view/FramePanel.h"
#include "platform/view/NativeEditBox.h"

using namespace platform;

// The panel is not needed: the editor carries its own background, and PassPrompt adds the returned
// field.
NativeEditBox* TablePassTraits::makeField(FramePanel*, const Point2& at, const Extent2& size)
{
    NativeEditBox* field = NativeEditBox::create(size, "khung_text.png");
    field->setInputMode(NativeEditBox::InputMode::Numeric);
    field->setPosition(at);
    return field;
}

OVPassLockLayer* OVPassLockLayer::create() { return autoreleased<OVPassLockLayer>(); }
