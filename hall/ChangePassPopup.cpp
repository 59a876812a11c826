/*
 * Builds the password-change form and passes on what the player typed. onOpen lays everything out
 * from the board's centre and height, then hands the panel to the base popup. The OK button and
 * the return key of each field end in the same handler, which reads the three fields and calls the
 * listener. Focus events of the two lower fields slide the whole popup up and back, so the field
 * being typed in sits high on the screen.
 */
#include "hall/ChangePassPopup.h"

#include "core/SoundManager.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/MoveMotion.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"

using namespace platform;

namespace {
// Taken off both sides of a frame, so each field is 24 units narrower than its picture.
constexpr float kFieldInset = 12;
// Marks the slide, so that liftFor can stop the one still running before it starts another.
constexpr int kLiftTag = 0x11F7;
}

ChangePassPopup::ChangePassPopup(ChangePassDelegate* listener) : m_pListener(listener) {}

void ChangePassPopup::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;

    FramePanel* content = FramePanel::create(v);
    content->setAnchorPoint({0, 0});
    content->setPosition(0, 0);

    Picture* board = Picture::create("bg_doimatkhau.png");
    const Extent2 b = board->getImageSize();
    // Width and height are scaled apart, so the board covers 12/20 by 16/20 of the screen whatever
    // its picture's proportions.
    board->setScale(W * 12 / 20 / b.width, H * 16 / 20 / b.height);
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(0.5f * W, 0.5f * H);
    const Point2 at = board->getPosition();
    const float boardHeight = b.height * board->getScaleY();
    content->addChild(board, 0);

    // Each row is anchored by its top, middle or bottom, which spaces the frames evenly. On a
    // screen 640 high the board is 512 high and centred at 320: the frames, 64 high, span 384 to
    // 448, 288 to 352 and 192 to 256.
    struct Row {
        float anchorY;
        float y;
        const char* placeholder;
        bool lifts;
        TextInput** field;
    } rows[] = {
        {1, at.y + 0.25f * boardHeight, "Mật khẩu cũ", false, &m_pOld},
        {0.5f, at.y, "Mật khẩu mới", true, &m_pNew},
        {0, at.y - 0.25f * boardHeight, "Nhập lại mật khẩu mới", true, &m_pAgain},
    };
    for (const Row& row : rows) {
        Picture* frame = Picture::create("khung_text.png");
        const Extent2 f = frame->getImageSize();
        frame->setScale(W * 10 / 20 / f.width, H * 2 / 20 / f.height);
        frame->setAnchorPoint({0.5f, row.anchorY});
        frame->setPosition(at.x, row.y);
        content->addChild(frame, 1);

        // Comes to 0.06 of the screen height cut to a whole number, since the scale cancels the
        // picture's own height: 640 gives 38.
        const auto fontSize = static_cast<float>(static_cast<int>(f.height * 0.6f * frame->getScaleY()));
        TextInput* field = TextInput::create(row.placeholder, "", fontSize);
        field->setContentSize({f.width * frame->getScaleX() - 2 * kFieldInset, f.height * frame->getScaleY()});  // off the edge
        field->setAnchorPoint({0.5f, row.anchorY});
        field->setPosition(frame->getPosition());
        field->setTextColor(Rgba4(Rgb3::black()));
        field->setMaxLength(kMaxLength);
        field->setPasswordEnabled(true);
        field->setPasswordStyleText("*");
        // The first row already sits near the height the others are lifted to, so it gets no
        // slide.
        if (row.lifts)
            field->setEventCallback([this](TextInput* sender, TextInput::Event event) {
                if (event == TextInput::Event::Attach || event == TextInput::Event::Detach)
                    liftFor(sender, event == TextInput::Event::Attach);
            });
        // Return in any field submits the form, even while the others are still empty.
        field->setReturnCallback([this] { onChangePass(); });
        content->addChild(field, 2);
        *row.field = field;
    }

    m_pOk = PushButton::create("bt_dangky.png");
    m_pCancel = PushButton::create("bt_dangnhap_over.png");
    const Extent2 okSize = m_pOk->getNormalTextureSize();
    const Extent2 cancelSize = m_pCancel->getNormalTextureSize();
    // Puts the buttons' lower edge a quarter of the OK picture's height above the board's bottom.
    // With a 60-high picture on a 640-high screen that is 64 + 15 = 79.
    const float y = at.y - boardHeight / 2 + okSize.height / 4;
    const struct {
        PushButton* button;
        const char* title;
        Point2 anchor;
        float x;
        Extent2 size;
    } buttons[] = {
        {m_pOk, "Đồng Ý", {1, 0}, at.x - 5, okSize},
        {m_pCancel, "Hủy", {0, 0}, at.x + 5, cancelSize},
    };
    for (const auto& bt : buttons) {
        bt.button->setScale(W * 4 / 20 / bt.size.width, H * 2.5f / 20 / bt.size.height);
        bt.button->setAnchorPoint(bt.anchor);
        bt.button->setPosition(bt.x, y);
        bt.button->setTitleText(bt.title);
        // Both titles are sized from the cancel picture, so they match even if the two pictures
        // differ.
        bt.button->setTitleFontSize(cancelSize.height * 0.6f);
        bt.button->setPressedActionEnabled(true);
        content->addChild(bt.button, 2);
    }
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onChangePass();
    });
    m_pCancel->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });

    setContent(content);
    fadeInContent(1.0f);
}

void ChangePassPopup::onClose() { BasePopup::onClose(); }

// The fields exist once onOpen has run. With no listener a press just clicks.
void ChangePassPopup::onChangePass()
{
    SoundManager::playSound("click", "");
    if (m_pListener)
        m_pListener->onSendChangePass(m_pOld->getString(), m_pNew->getString(), m_pAgain->getString());
}

void ChangePassPopup::onTouchCloseBtn() { onClose(); }  // the base takes the content panel down too

void ChangePassPopup::liftFor(TextInput* field, bool attached)
{
    stopMotionByTag(kLiftTag);
    const float H = ScreenHost::instance().getVisibleSize().height;
    // The target is absolute, so moving from field to field doesn't add up. At height 640 the
    // popup goes to y 160 for the field at 320 and to 288 for the one at 192; either way the field
    // ends at 480.
    const Point2 to = attached ? Point2{getPosition().x, 0.75f * H - field->getPosition().y} : Point2{0, 0};
    Motion* lift = MoveMotion::to(0.2, to);
    lift->setTag(kLiftTag);
    runMotion(lift);
}
