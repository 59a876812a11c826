#pragma once

#include <cmath>
#include <string>

#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/FramePanel.h"
#include "platform/view/NativeEditBox.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "ui/BasePopup.h"

// The table password prompt: a masked field, "OK" and "Đóng". OK hands the
// text to the host (empty too) and closes. What differs between the lobby's
// prompt and the tables' lives in Traits:
//   Delegate        the host's interface
//   Field           the field's element type; makeField builds it into the panel
//   kPlaceholder, kMaxLength
//   kLift           the field sits in the popup, so the panel rises over the keyboard
//   kCancelOnClose  "Đóng" tells the host before closing
// The typed text is never logged.
template <class Traits>
class PassPrompt : public BasePopup {
public:
    using Delegate = typename Traits::Delegate;
    using Field = typename Traits::Field;

    explicit PassPrompt(Delegate* listener = nullptr) : m_pListener(listener) {}

    void onOpen() override;
    void onClose() override { BasePopup::onClose(); }

    Field* getField() const { return m_pField; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCloseButton() const { return m_pClose; }

protected:
    void onBtnOKPress();
    void onBtnCloseSetting();
    void onKeyboard(bool shown);

    platform::PushButton* m_pClose = nullptr;   // children, kept by the tree
    platform::PushButton* m_pOk = nullptr;
    Delegate* m_pListener = nullptr;            // not owned
    Field* m_pField = nullptr;
};

template <class Traits>
void PassPrompt<Traits>::onOpen()
{
    using namespace platform;
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const Extent2 p(v.width * 0.65f, v.height * 0.5f);
    FramePanel* panel = FramePanel::create(p);
    panel->setBackgroundImage("kb_bg.png");
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(v.width / 2, v.height / 2);

    const Extent2 fieldSize(p.width * 0.75f * 0.5f, v.height * 1.5f / 20);
    m_pField = Traits::makeField(panel, {p.width / 2, p.height / 2}, fieldSize);
    m_pField->setTextColor(Rgb3::black());
    m_pField->setPlaceholder(Traits::kPlaceholder);
    m_pField->setMaxLength(Traits::kMaxLength);
    m_pField->setPasswordEnabled(true);
    if constexpr (Traits::kLift) {
        m_pField->setEventCallback([this](TextInput*, TextInput::Event event) {
            if (event == TextInput::Event::Attach)
                onKeyboard(true);
            else if (event == TextInput::Event::Detach)
                onKeyboard(false);
        });
    }

    m_pField->setReturnCallback([this] { onBtnOKPress(); });

    m_pOk = PushButton::create("button_to.png");
    const float okWidth = m_pOk->getNormalTextureSize().width;
    m_pOk->setTitleText("OK");
    m_pOk->setTitleFontName("UTM American Sans");
    m_pOk->setTitleFontSize(26);
    m_pOk->setScale(0.85f);
    m_pOk->setPosition(p.width / 2 - okWidth / 2, p.height * 0.25f + 10);
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBtnOKPress();
    });

    m_pClose = PushButton::create("bt_dangky.png");
    m_pClose->setTitleText("Đóng");
    m_pClose->setTitleFontName("UTM American Sans");
    m_pClose->setTitleFontSize(26);
    m_pClose->setScale(0.85f);
    m_pClose->setAnchorPoint({0.5f, 0.5f});
    m_pClose->setPosition(p.width / 2 + okWidth / 2, p.height * 0.25f + 10);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBtnCloseSetting();
    });

    panel->addChild(m_pField, 2);
    panel->addChild(m_pClose, 2);
    panel->addChild(m_pOk, 2);
    setContent(panel);
    fadeInContent(1.3f);
}

template <class Traits>
void PassPrompt<Traits>::onBtnOKPress()
{
    const std::string password = m_pField->getString();
    if (m_pListener)
        m_pListener->acceptInputLock(password);  // an empty field is sent too: the server answers it
    onClose();
}

template <class Traits>
void PassPrompt<Traits>::onBtnCloseSetting()
{
    if constexpr (Traits::kCancelOnClose) {
        if (m_pListener)
            m_pListener->cancelInputLock();
    }
    onClose();
}

template <class Traits>
void PassPrompt<Traits>::onKeyboard(bool shown)
{
    using namespace platform;
    FramePanel* panel = getContent();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    panel->stopAllMotions();
    if (shown) {
        m_pOk->setEnabled(false);
        m_pClose->setEnabled(false);
        panel->runMotion(MoveMotion::to(0.2, {panel->getPosition().x, 0.75f * v.height}));
        return;
    }
    // The tap that put the keyboard away may be on a button: they answer once the panel is back.
    panel->runMotion(Sequence::create({MoveMotion::to(0.2, {panel->getPosition().x, 0.5f * v.height}),
                                       CallbackStep::create([this] {
                                           m_pOk->setEnabled(true);
                                           m_pClose->setEnabled(true);
                                       })}));
}
