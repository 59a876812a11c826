/*
 * Builds a two-button question dialog once and turns the player's choice into at most one server
 * message. onOpen() lays out the panel, and both buttons lead into answer(), which picks what to
 * send by mode and then closes. The delegate has to be set before a button is tapped, since a null
 * one is simply skipped.
 */
#include "games/chess/ChessLayerXinThua.h"

#include <algorithm>

#include "core/Singleton.h"
#include "games/chess/ChessTableTraits.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {
constexpr float kButtonMargin = 10;  // between a button's drawn edge and the panel's bottom
}  // namespace

template <class Traits>
ChessLayerXinThua<Traits>* ChessLayerXinThua<Traits>::create(const std::string& message, int32_t mode)
{
    return platform::autoreleased<ChessLayerXinThua>(message, mode);
}

template <class Traits>
void ChessLayerXinThua<Traits>::onOpen()
{
    CT_BasePopup::onOpen();
    // A second onOpen() keeps the panel already built, so the buttons and their callbacks are not
    // created twice.
    if (getContent())
        return;
    const Extent2 window = ScreenHost::instance().getWindowSize();
    const Extent2 size{Traits::kDialogWidth, Traits::kDialogHeight};
    FramePanel* content = FramePanel::create(size);
    // Any other mode keeps the plain panel without a background picture.
    if (m_iMode == kResign)
        content->setBackgroundImage("co/coup_bg_xinthua.png");
    else if (m_iMode == kUndoConsent)
        content->setBackgroundImage("co/coup_dialog_undo.png");
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(window.width / 2, window.height / 2);

    m_pCancel = PushButton::create("co/coup_btn_huy.png", "co/coup_btn_huypress.png");
    m_pOk = PushButton::create("co/coup_btn_dongy.png", "co/coup_btn_dongypress.png");
    for (PushButton* button : {m_pCancel, m_pOk}) {
        button->setAnchorPoint({0.5f, 0.5f});
        button->setScale(Traits::kDialogButtonScale);
        button->setPressedActionEnabled(true);
    }
    // This is the unscaled width. With 100-wide buttons on a 400-wide panel the centres fall at
    // 270 and 130, leaving 40 between them at scale 1 and more when they are drawn smaller.
    const float bw = m_pCancel->getContentSize().width;
    // Centred on the panel's bottom edge the buttons hung half off the drawn panel: they
    // rise until they stand inside it.
    const float drawnHalf = m_pOk->getContentSize().height * Traits::kDialogButtonScale / 2;
    // The anchor is the button's middle, so half its drawn height must fit below it: a 60-high
    // picture at scale 0.8 needs 24 + 10, and a smaller kDialogButtonY is raised to 34.
    const float buttonY = std::max(Traits::kDialogButtonY, drawnHalf + kButtonMargin);
    m_pCancel->setPosition(size.width / 2 + bw / 2 + 20, buttonY);
    m_pOk->setPosition(size.width / 2 - m_pOk->getContentSize().width / 2 - 20, buttonY);

    TextLabel* question = TextLabel::create(m_sMessage, "Arial Rounded MT Bold", 30, {300, 0}, HAlign::Center);
    question->setTextColor({0, 0, 0, 255});
    question->setMaxLineWidth(300);
    question->setAnchorPoint({0.5f, 0.5f});
    question->setPosition(size.width / 2, size.height - 150);

    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchOkBtn();
    });
    m_pCancel->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });
    content->addChild(m_pCancel);
    content->addChild(m_pOk);
    content->addChild(question);
    setContent(content);
    fadeInContent(1.0f);
}

template <class Traits>
void ChessLayerXinThua<Traits>::answer(bool agree)
{
    if (isClosed())
        return;  // one answer per dialog
    // Closing can drop the last other reference to the dialog, so this one keeps it alive until
    // the function returns.
    Retained<ChessLayerXinThua> keep(this);
    auto* request = Singleton<typename Traits::Request>::getInstance();
    // Refusing in this mode sends nothing; the game just goes on.
    if (m_iMode == kResign && agree)
        request->sendResign();
    if (m_iMode == kUndoConsent) {
        // The table's code is 0 for agree and 1 for refuse, the reverse of the Bool sent to the
        // server.
        if (m_pDelegate)
            m_pDelegate->onXinThuaItemLayerIdx(agree ? 0 : 1);
        request->sendUndoAnswer(agree);
    }
    onClose();
}

template <class Traits>
void ChessLayerXinThua<Traits>::onTouchOkBtn()
{
    answer(true);
}

template <class Traits>
void ChessLayerXinThua<Traits>::onTouchCloseBtn()
{
    // Closing counts as a refusal, so in mode 2 the opponent still gets an answer.
    answer(false);
}

// The template bodies live in this .cpp, so another Traits needs its own line here to link.
template class ChessLayerXinThua<CoTuongTableTraits>;
template class ChessLayerXinThua<CoUpTableTraits>;
