/*
 * Draws the parts shared by the forms and moves a form out of the keyboard's way. A form calls
 * addBackground first, since the rectangle it returns gives the bottom edge that addButtons needs.
 * Both must be done before a field can report its keyboard, because liftFor switches the two
 * buttons without testing them for null. The lift moves the whole content, which rests at the
 * middle of the screen.
 */
#include "store/StoreForm.h"

#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"

using namespace platform;

namespace {
// Marks the lift among the content's motions, so that stopping it leaves others, such as the fade,
// running.
constexpr int kLiftTag = 0x4D4B;
}  // namespace

// The rectangle comes from the image size and the scale. At 960 x 640 with 9 twentieths it is 480
// x 288 with its origin at (240, 176).
Rect2 StoreForm::addBackground(FramePanel* content, float heightTwentieths)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    Picture* bg = Picture::create("bg_napchip.png");
    const Extent2 b = bg->getImageSize();
    if (b.width > 0 && b.height > 0)
        bg->setScale(v.width * 10 / 20 / b.width, v.height * heightTwentieths / 20 / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    content->addChild(bg, 0);
    const float width = b.width * bg->getScaleX(), height = b.height * bg->getScaleY();
    return {{v.width / 2 - width / 2, v.height / 2 - height / 2}, {width, height}};
}

void StoreForm::addButtons(FramePanel* content, float scale, float bottom, std::function<void()> onCancel,
                           std::function<void()> onOk)
{
    const float W = ScreenHost::instance().getVisibleSize().width;
    m_pCancelButton = PushButton::create("bt_dangky.png");
    m_pOkButton = PushButton::create("bt_dangnhap_over.png");
    const struct {
        PushButton* button;
        const char* text;
        Point2 anchor;
        float x;
        std::function<void()> action;
    } buttons[] = {
        {m_pCancelButton, "Huỷ", {0, 0.5f}, W / 2 + 10, std::move(onCancel)},
        {m_pOkButton, "Nạp Chip", {1, 0.5f}, W / 2 - 10, std::move(onOk)},
    };
    for (const auto& bt : buttons) {
        bt.button->setScale(scale);
        bt.button->setAnchorPoint(bt.anchor);
        bt.button->setTitleText(bt.text);
        bt.button->setTitleFontSize(26);
        // The anchor is at half height, so half the scaled height is added: a button 50 tall at
        // scale 1.1 above a bottom of 176 is centred at 213.5, its lower edge 10 above the form's.
        bt.button->setPosition(bt.x, bottom + 10 + bt.button->getContentSize().height * scale / 2);
        // The action is copied into the callback, because the table ends with this method while
        // the button lives on.
        bt.button->setTouchCallback([action = bt.action](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                action();
        });
        content->addChild(bt.button, 2);
    }
}

// Called on both gaining and losing the keyboard. Going from one field to the other may give both
// calls in quick succession, and the later one wins.
void StoreForm::liftFor(TextInput* field, bool attached)
{
    if (isClosed() || !isRunning() || !getContent())
        return;  // a field leaving with the form still reports its keyboard going
    FramePanel* content = getContent();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    // Stopping a lowering also drops its last step, so the buttons are not switched on while
    // another field has the keyboard.
    content->stopMotionByTag(kLiftTag);
    Motion* move = nullptr;
    if (attached) {
        m_pOkButton->setEnabled(false);
        m_pCancelButton->setEnabled(false);
        // The content moves by the distance from the field to the three-quarter line: at a height
        // of 640, a field at 333.16 needs 480 - 333.16 = 146.84, so the centre goes from 320 to
        // 466.84. A field above that line would bring the form down instead.
        move = MoveMotion::to(0.2, {v.width / 2, v.height / 2 + 0.75f * v.height - field->getPosition().y});
    } else {
        // Enabled only once the form is back: the tap that closed the keyboard must not press a button too.
        move = Sequence::create({MoveMotion::to(0.2, {v.width / 2, v.height / 2}), CallbackStep::create([this] {
                                     m_pOkButton->setEnabled(true);
                                     m_pCancelButton->setEnabled(true);
                                 })});
    }
    // Tagged before it starts, so the next call can find and stop it.
    move->setTag(kLiftTag);
    content->runMotion(move);
}
