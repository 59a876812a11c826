/*
 * Supplies the in-popup text field, with its picture behind it, that PassPrompt::onOpen asks its
 * traits for.
 */
#include "ui/PassLockLayer.h"

#include <cmath>

#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/TextInput.h"

using namespace platform;

namespace {
constexpr float kFieldInset = 12;
}

TextInput* LobbyPassTraits::makeField(FramePanel* panel, const Point2& at, const Extent2& size)
{
    Picture* bg = Picture::create("khung_text.png");
    const Extent2 img = bg->getImageSize();
    bg->setScale(size.width / img.width, size.height / img.height);
    bg->setPosition(at);
    // Order 1 keeps the picture beneath the field, which PassPrompt::onOpen adds at 2.
    panel->addChild(bg, 1);
    TextInput* field = TextInput::create("", "", std::floor(size.height * 0.6f));
    field->setPosition(at);
    // The inset comes off both sides: a field 240 wide leaves 216 for text.
    field->setContentSize({size.width - 2 * kFieldInset, size.height});  // the text clear of the frame's edge
    return field;
}

PassLockLayer* PassLockLayer::create() { return autoreleased<PassLockLayer>(); }
