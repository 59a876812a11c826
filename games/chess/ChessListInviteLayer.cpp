/*
 * Builds the popup that lists waiting players from a record handed over at creation. onOpen()
 * scales a background to the visible screen, places the close button and a vertical scroll pane
 * over it, then adds one row per player. The record is held only until the rows exist and is
 * released at the end of that single build.
 */
#include "games/chess/ChessListInviteLayer.h"

#include <algorithm>

#include "games/chess/CT_ItemListInvite.h"
#include "games/chess/ChessTableTraits.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"

using namespace platform;

namespace {
constexpr float kButtonMargin = 10;  // between the button's drawn edge and the panel's bottom
}  // namespace

template <class Traits>
ChessListInviteLayer<Traits>* ChessListInviteLayer<Traits>::create(ListWaitingData* waiting)
{
    return platform::autoreleased<ChessListInviteLayer>(waiting);
}

template <class Traits>
void ChessListInviteLayer<Traits>::onOpen()
{
    CT_BasePopup::onOpen();
    // The build must run only once: the waiting record is gone afterwards, so a second pass would
    // find no players.
    if (getContent())
        return;
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = FramePanel::create();
    Picture* background = Picture::create("co/coup_bg_view_invite.png");
    const Extent2 pic = background->getImageSize();
    // The panel covers 60% of the visible width and 65% of its height: a 640-wide picture on a
    // 1280-wide screen gets 768 / 640 = 1.2. A picture with no size keeps scale 1 instead of
    // dividing by zero.
    const float sx = pic.width > 0 ? v.width * 12 / 20 / pic.width : 1.0f;
    const float sy = pic.height > 0 ? v.height * 13 / 20 / pic.height : 1.0f;
    background->setScale(sx, sy);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(v.width / 2, v.height / 2);
    content->addChild(background);
    setContent(content);

    m_pClose = PushButton::create("co/coup_btn_dong.png", "co/coup_btn_dongpress.png");
    m_pClose->setAnchorPoint({-0.2f, 0});
    // Below the unscaled half-height the button hung off the drawn panel: it rises until it
    // stands inside it.
    const float drawnBottom = v.height / 2 - sy * pic.height / 2;
    // With the anchor at height 0, y is the button's bottom edge. On a 720-high screen with a
    // 400-high picture, sy is 1.17, the first value is 135 and the second 126 + 10, so the button
    // stands at 136.
    m_pClose->setPosition((sx * pic.width / 2 + v.width / 2) / 2,
                          std::max(v.height / 2 - pic.height / 2 - 25, drawnBottom + kButtonMargin));
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        // Only the Ended phase closes the popup; the other phases do nothing.
        if (phase == TouchPhase::Ended)
            onCloseListInviteLayer();
    });
    content->addChild(m_pClose, 2);

    m_pList = ScrollPane::create({v.width / 2, v.height * 8 / 20});
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setLayoutType(ScrollPane::Layout::Vertical);
    m_pList->setBounceEnabled(true);
    m_pList->setAnchorPoint({0.5f, 0.5f});
    m_pList->setPosition(v.width / 2, v.height / 2);
    content->addChild(m_pList, 2);

    size_t rows = 0;
    // Without a record the popup still opens, with an empty list.
    if (m_pWaiting)
        for (SFSUserInfoData* player : m_pWaiting->players) {
            m_pLastRow = CT_ItemListInvite::create(player->name, player->money, player->serverUserId, Traits::kInviteRowPad);
            m_pLastRow->setAnchorPoint({0.5f, 0.5f});
            m_pList->addChild(m_pLastRow, 1);
            ++rows;
        }
    // The last row's height stands for all of them, so 12 rows of 80 give a 960-high scroll area.
    // With no rows the pointer is still null and the size is left alone.
    if (m_pLastRow)
        m_pList->setInnerContainerSize({0, static_cast<float>(rows) * m_pLastRow->getContentSize().height});
    m_pWaiting.reset();
    fadeInContent(1.0f);
}

template class ChessListInviteLayer<CoTuongTableTraits>;
template class ChessListInviteLayer<CoUpTableTraits>;
