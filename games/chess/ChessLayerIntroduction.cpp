/*
 * Builds the rules popup when it opens: a fixed-size panel, a scroll pane holding the rules
 * picture, and a close button. The pane is measured from the window but placed relative to the
 * panel, so the two sizes are kept apart. Ending a touch on the button goes through
 * onTouchCloseBtn to the popup's onClose.
 */
#include "games/chess/ChessLayerIntroduction.h"

#include "games/chess/ChessTableTraits.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"

using namespace platform;

template <class Traits>
ChessLayerIntroduction<Traits>* ChessLayerIntroduction<Traits>::create()
{
    return platform::autoreleased<ChessLayerIntroduction>();
}

template <class Traits>
void ChessLayerIntroduction<Traits>::onOpen()
{
    CT_BasePopup::onOpen();
    // Content that already exists means a repeated onOpen; building again would add a second panel
    // and redirect m_pClose.
    if (getContent())
        return;
    const Extent2 window = ScreenHost::instance().getWindowSize();
    const Extent2 size{370, 281};
    FramePanel* content = FramePanel::create(size);
    content->setBackgroundImage("co/coup_box_huongdan.png");
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(window.width / 2, window.height / 2);
    setContent(content);

    Sheet* holder = Sheet::create();
    holder->setContentSize({window.width, window.height * 0.7f});
    holder->setPosition(0, 0);
    Picture* rules = Picture::create(Traits::kGuidePicture);
    rules->setAnchorPoint({0.5f, 0.5f});
    rules->setPosition(window.width / 2, window.height * 0.85f);
    holder->addChild(rules);

    ScrollPane* pane = ScrollPane::create({window.width, window.height * 0.7f});
    // The inner area is 600 taller than the view, and that surplus is the scrolling distance.
    pane->setInnerContainerSize({window.width, window.height * 0.7f + 600});
    pane->setDirection(ScrollPane::Direction::Vertical);
    pane->setBounceEnabled(true);
    // Centres the pane on the panel: with a window 480 wide, x is 185 - 240 = -55, so it overhangs
    // both sides by 55.
    pane->setPosition(size.width / 2 - window.width / 2, size.height / 2 - window.height * 0.35f);
    pane->addChild(holder);
    content->addChild(pane);

    m_pClose = PushButton::create("co/coup_btn_huy.png", "co/coup_btn_huypress.png");
    m_pClose->setAnchorPoint({0.5f, 0.5f});
    // A negative y puts the button below the panel's lower edge.
    m_pClose->setPosition(size.width / 2, -90);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });
    content->addChild(m_pClose);
    fadeInContent(1.0f);
}

// Another game's traits would need a line here too, as the bodies are not in the header.
template class ChessLayerIntroduction<CoTuongTableTraits>;
template class ChessLayerIntroduction<CoUpTableTraits>;
