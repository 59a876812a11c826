/*
 * Builds the result popup when it opens and reports its closing to the table. The finish record is
 * retained from construction, and onOpen reads it once to fill the title and the two rows, so its
 * fields must be final by then. The countdown starts empty and is written from outside through its
 * getter. Closing goes through onCloseTongKetLayer, which tells the delegate first and then closes
 * the popup.
 */
#include "games/chess/ChessTongKet.h"

#include <vector>

#include "games/chess/ChessTableTraits.h"
#include "games/chess/ItemTongKet.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

template <class Traits>
ChessTongKet<Traits>* ChessTongKet<Traits>::create(DataFinish* result)
{
    return platform::autoreleased<ChessTongKet>(result);
}

template <class Traits>
void ChessTongKet<Traits>::onOpen()
{
    CT_BasePopup::onOpen();
    // A second opening keeps the content already built. Without a result nothing is built, and the
    // getters for the title, countdown, button and rows stay null.
    if (getContent() || !m_pResult)
        return;
    const float w = ScreenHost::instance().getVisibleSize().width;
    const Extent2 window = ScreenHost::instance().getWindowSize();
    const Extent2 size{window.width * 0.4f, window.height * 0.6f};
    FramePanel* content = FramePanel::create(size);
    content->setBackgroundImage("co/coup_dialog_result.png", true);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(window.width / 2, window.height / 2);
    setContent(content);

    // Draw is tested before iWon because a drawn record still names a winner, who is simply one of
    // the players.
    const DataFinish& r = *m_pResult;
    // An onlooker's record keeps iWon false, so it reads as a loss, as it always has.
    m_pTitle = TextLabel::create(r.draw ? "Hòa" : (r.iWon ? "Thắng cuộc" : "Thua cuộc"), "fonts/bf2-export.fnt", 30);
    m_pTitle->setAnchorPoint({0.5f, 0.5f});
    m_pTitle->setPosition(size.width / 2, size.height - 50);

    m_pCountdown = TextLabel::create("", "fonts/bf2-export.fnt", 30);
    m_pCountdown->setAnchorPoint({0.5f, 0.5f});
    m_pCountdown->setPosition(size.width / 2, size.height - 115);

    // Listed out of screen order: x is in twentieths of the visible width, so the money column at
    // 4.5 stands left of "ĐKN" at 6.2. On a 1280-wide screen they begin at 288 and 396.8.
    const struct {
        const char* text;
        float x;
    } columns[] = {{"Tài khoản", 0.7f}, {"ĐKN", 6.2f}, {Traits::kMoneyColumn, 4.5f}};
    std::vector<TextLabel*> titles;
    for (const auto& c : columns) {
        TextLabel* title = TextLabel::create(c.text, "Arial Rounded MT Bold", 18);
        title->setTextColor({255, 255, 255, 255});
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(w * c.x / 20, size.height - 200);
        titles.push_back(title);
    }
    Picture* light = Picture::create("co/coup_light.png");
    light->setAnchorPoint({0, 0.5f});
    light->setPosition(w * 1.5f / 20, size.height - 220);

    m_pClose = PushButton::create("co/coup_btn_dong.png", "co/coup_btn_dongpress.png");
    m_pClose->setAnchorPoint({0, 0.5f});
    m_pClose->setPosition(w * 2.8f / 20, size.height - 350);
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setScale(0.9f);
    // Only the Ended phase closes the popup; the other touch phases are ignored.
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onCloseTongKetLayer();
    });

    content->addChild(m_pTitle, 2);
    content->addChild(m_pClose, 2);
    for (TextLabel* title : titles)
        content->addChild(title, 2);
    content->addChild(light, 2);

    m_pFirstRow = ItemTongKet::create(r.winnerName, r.winnerMoney, r.winnerExp);
    m_pSecondRow = ItemTongKet::create(r.loserName, r.loserMoney, r.loserExp);
    m_pFirstRow->setAnchorPoint({0, 0.5f});
    m_pSecondRow->setAnchorPoint({0, 0.5f});
    m_pFirstRow->setPosition(w * 0.6f / 20, size.height - 240);
    m_pSecondRow->setPosition(w * 0.6f / 20, size.height - 270);
    content->addChild(m_pFirstRow);
    content->addChild(m_pSecondRow);
    content->addChild(m_pCountdown);
    fadeInContent(1.0f);
}

template <class Traits>
void ChessTongKet<Traits>::onCloseTongKetLayer()
{
    // Guards against a second report to the delegate once the popup is closed.
    if (isClosed())
        return;
    // The delegate may drop the last outside reference to this popup, so it is held until onClose
    // has run.
    Retained<ChessTongKet> keep(this);
    if (m_pDelegate)
        m_pDelegate->onSelectedCloseTK();
    onClose();
}

template class ChessTongKet<CoTuongTableTraits>;
template class ChessTongKet<CoUpTableTraits>;
