/*
 * Fills the news window when it opens: a scrolling list of titles on the left and the text of one
 * item on the right. Rows are built from the shared news list and hold this popup as their
 * delegate, so choosing one comes back through onItemNews, which replaces the text. The fields are
 * null until onOpen has run.
 */
#include "hall/NewsPopup.h"

#include "core/GVariables.h"
#include "hall/ItemNews.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"

using namespace platform;

void NewsPopup::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;
    FramePanel* content = makeContent();

    Picture* board = Picture::create("bg_thongbao.png");
    const Extent2 b = board->getImageSize();
    board->setScale(W * 19 / 20 / b.width, H * 17 / 20 / b.height);
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(0.5f * W, 0.5f * H);
    content->addChild(board, 0);

    m_pBack = PushButton::create("back.png");
    m_pBack->setScale(1.1f);
    m_pBack->setAnchorPoint({0, 1});
    m_pBack->setPosition(10, H - m_pBack->getNormalTextureSize().height / 2 + 10);
    m_pBack->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });
    content->addChild(m_pBack, 10);

    m_pText = TextLabel::create("", "Arial Rounded MT Bold", 24);
    m_pText->setName("title");
    m_pText->setTextColor(Rgba4(Rgb3::white()));
    m_pText->setAnchorPoint({0, 0.5f});
    m_pText->setPosition(W * 9 / 20, H * 11 / 20);
    m_pText->setLineBreakWithoutSpace(true);
    // Half the board's drawn width: on a screen 1000 wide the board is 950, so the text runs from
    // 450 to 925 and stays inside the board's edge at 975.
    m_pText->setWidth(b.width * board->getScaleX() * 0.5f);
    content->addChild(m_pText, 10);

    m_pList = ScrollPane::create({W * 7 / 20, H * 11 / 20});
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setLayoutType(ScrollPane::Layout::Vertical);
    m_pList->setBounceEnabled(true);
    m_pList->setAnchorPoint({0.5f, 0.5f});
    m_pList->setPosition(W * 4.7f / 20, H * 8.7f / 20);
    content->addChild(m_pList, 2);

    // A snapshot: items that arrive later show at the next opening.
    float listHeight = 0;
    for (NewsData* news : *GVariables::m_vNewsData) {
        // The row's title comes from linkTo and its content from label, the same field the first
        // text uses.
        ItemNews* row = ItemNews::create(news->linkTo, news->label);
        row->setDelegate(this);
        m_pList->addChild(row);
        // Row heights add up to the scrollable height: rows of 40 and 60 end at 100.
        listHeight += row->rowHeight();
        m_pList->setInnerContainerSize({W * 4.7f / 20, listHeight});
    }
    // The emptiness test must come before at(0), whose result is dereferenced.
    m_pText->setString(GVariables::m_vNewsData->empty() ? std::string() : GVariables::m_vNewsData->at(0)->label);

    setContent(content);
    fadeInContent(1.0f);
}

void NewsPopup::onItemNews(const std::string& content) { m_pText->setString(content); }
