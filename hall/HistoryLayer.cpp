/*
 * Shows the player's history as a numbered, scrolling table. onOpen builds the frame, the column
 * headers, a close button and the list, makes one ItemHistory row per entry, and hands the panel
 * to the base popup. The entries are read once, at opening, so later changes to the data don't
 * appear in an open popup.
 */
#include "hall/HistoryLayer.h"

#include "hall/ItemHistory.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
}

// Keeps the pointer without copying the entries, so the data must still exist when onOpen runs.
HistoryLayer::HistoryLayer(DataListHistoryPlayer* historyData) : m_pHistoryData(historyData) {}

void HistoryLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* bg = Picture::create("khung_lichsu.png");
    const Extent2 b = bg->getImageSize();
    const float bw = v.width * 18 / 20, bh = v.height * 16 / 20;
    // A picture without a size would mean dividing by zero; it keeps its own scale instead.
    if (b.width > 0 && b.height > 0)
        bg->setScale(bw / b.width, bh / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    content->addChild(bg, 1);

    // The number column is centred on its x, while the other two start at theirs. On a 960-wide
    // screen they fall at 120, 192 and 528.
    const struct {
        const char* text;
        float x;
        float anchorX;
    } headers[] = {{"STT", 2.5f, 0.5f}, {"Thời gian", 4, 0}, {"Chi tiết", 11, 0}};
    for (const auto& h : headers) {
        TextLabel* label = TextLabel::create(h.text, kFont, 20);
        label->setTextColor(Rgba4(255, 255, 255, 255));
        label->setAnchorPoint({h.anchorX, 0.5f});
        label->setPosition(h.x / 20 * v.width, 14.0f / 20 * v.height);
        content->addChild(label, 2);
    }

    closeButton = PushButton::create("btn_close.png", "btn_close.png");
    closeButton->setTouchEnabled(true);
    closeButton->setAnchorPoint({1, 1});
    closeButton->setPressedActionEnabled(true);
    closeButton->setScale(1.1f);
    const Extent2 c = closeButton->getContentSize();
    // Sets the button's top right corner half its unscaled size in from the frame's corner. On a
    // 960 by 640 screen that corner is 912, 576, so a 40 by 40 button goes to 892, 556.
    closeButton->setPosition(v.width / 2 + bw / 2 - c.width / 2, v.height / 2 + bh / 2 - c.height / 2);
    closeButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });
    content->addChild(closeButton, 3);

    // Half the screen high and centred at 8/20, the list spans 3/20 to 13/20 and so stays below
    // the headers at 14/20.
    historyList = ScrollPane::create({16.0f / 20 * v.width, 10.0f / 20 * v.height});
    historyList->setDirection(ScrollPane::Direction::Vertical);
    historyList->setLayoutType(ScrollPane::Layout::Vertical);
    historyList->setAnchorPoint({0.5f, 0.5f});
    historyList->setPosition(v.width / 2, v.height / 2 - 2.0f / 20 * v.height);
    content->addChild(historyList, 2);

    // Missing or empty history leaves the headers over an empty list.
    if (m_pHistoryData && !m_pHistoryData->entries.empty()) {
        float sum = 0;
        int32_t number = 0;
        for (DataHistoryPlayer* entry : m_pHistoryData->entries) {
            ItemHistory* row = ItemHistory::create(++number, entry->date, entry->action);
            historyList->addChild(row, 1);
            sum += row->getContentSize().height;
        }
        // The scrolling height is the sum of the rows: ten rows of 50 make 500, more than the 320
        // visible on a 640-high screen, so the list can scroll.
        historyList->setInnerContainerSize({v.width, sum});
    }

    setContent(content);
    fadeInContent(1.05f);
}
