/*
 * Shows the waiting players as a scrolling column of ItemListInvite rows. The constructor copies
 * the fields a row needs out of the record, and onOpen later turns each copy into a row, so
 * changes to the record in between do not show. Invitations are sent by the rows themselves; this
 * popup handles just layout and closing.
 */
#include "ui/ListInviteLayer.h"

#include "platform/base/CountedObject.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "ui/ItemListInvite.h"

using namespace platform;

ListInviteLayer::ListInviteLayer(ListWaitingData* waiting)
{
    // Null means nobody is waiting; the default constructor, and create through it, rely on this.
    if (!waiting)
        return;
    for (SFSUserInfoData* player : waiting->players)
        m_vWaiting.push_back({player->name, player->money, player->serverUserId});
}

ListInviteLayer::ListInviteLayer() : ListInviteLayer(nullptr) {}

ListInviteLayer* ListInviteLayer::create() { return autoreleased<ListInviteLayer>(); }

void ListInviteLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* bg = Picture::create("bg_list_invite.png");
    const Extent2 b = bg->getImageSize();
    // Stretches the picture to 12/20 of the screen's width; sx * b.width is that drawn width, used
    // again for the close button and the list.
    const float sx = v.width * 12 / 20 / b.width;
    const float sy = v.height * 13 / 20 / b.height;
    bg->setScale(sx, sy);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    content->addChild(bg);
    setContent(content);

    m_pClose = PushButton::create("btn_close.png", "btn_close.png");
    m_pClose->setTouchEnabled(true);
    m_pClose->setPosition(bg->getPosition().x + sx * b.width / 2, bg->getPosition().y + sy * b.height / 2);
    m_pClose->setAnchorPoint({1.5f, 1.5f});
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setScale(1.1f);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });
    content->addChild(m_pClose, 2);

    m_pList = ScrollPane::create({sx * b.width, v.height * 7.5f / 20});  // its top below the close button
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setLayoutType(ScrollPane::Layout::Vertical);
    m_pList->setBounceEnabled(true);
    m_pList->setAnchorPoint({0.5f, 0});
    // The bottom edge is at 5.8/20 of the height and the list is 7.5/20 tall, so it ends at
    // 13.3/20, while the background reaches from 3.5/20 to 16.5/20.
    m_pList->setPosition(v.width / 2, static_cast<float>(v.height * 5.8 / 20));
    content->addChild(m_pList, 2);

    if (!m_vWaiting.empty()) {
        float height = 0;
        for (const Waiting& w : m_vWaiting) {
            auto* row = new ItemListInvite(w.name, w.money, w.serverUserId);
            m_pList->addChild(row, 1);
            // Drops the reference that came with new. The list holds its own by now, so the row is
            // still valid when its height is read next.
            row->release();
            height += row->getContentSize().height;
        }
        // The scrolled area is as tall as all rows together; with no rows it keeps the size the
        // pane came with.
        m_pList->setInnerContainerSize({v.width, height});
    }
    fadeInContent(1.0f);
}
