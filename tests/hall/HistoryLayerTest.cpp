/*
 * Opens the history popup with made-up entries and checks how its rows are numbered, stacked and
 * sized, and when its close button acts. The fixture builds the data, shows the popup and collects
 * the rows from the scroll pane, so the tests can compare labels and measures directly. No server
 * is involved: the data object is handed to the popup's constructor.
 */
#include "hall/HistoryLayer.h"

#include <gtest/gtest.h>

#include "hall/ItemHistory.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"

namespace {

class HistoryLayerTest : public ::testing::Test {
protected:
    // Half a second is run before returning, so callers measure the popup after it has been shown
    // and laid out. An empty list is allowed.
    HistoryLayer* open(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        DataListHistoryPlayer* data = DataListHistoryPlayer::create();
        for (const auto& [date, action] : entries) {
            DataHistoryPlayer* e = DataHistoryPlayer::create();
            e->date = date;
            e->action = action;
            data->entries.pushBack(e);
        }
        platform::Sheet* sheet = platform::Sheet::create();
        test.runScreen(sheet);
        auto* popup = new HistoryLayer(data);
        popup->onOpen();
        sheet->addChild(popup, 10);
        test.advance(0.5);
        return popup;
    }
    // The rows come in child order, which the first test relies on as the order of the entries.
    // The cast skips children of the pane that are not rows.
    std::vector<ItemHistory*> rows(HistoryLayer* popup) const
    {
        std::vector<ItemHistory*> out;
        for (platform::ViewElement* child : popup->historyList->getInnerContainer()->getChildren())
            if (auto* row = dynamic_cast<ItemHistory*>(child))
                out.push_back(row);
        return out;
    }
    platform::testing::TestHost test;
};

}  // namespace

TEST_F(HistoryLayerTest, EntriesKeepTheirOrderNumberedFromOneAndLongActionsWrap)
{
    const std::string longAction =
        "Thắng ván Tiến lên miền Nam ở bàn 12 với ba đôi thông, được cộng 25.000 chip vào tài khoản của bạn";
    HistoryLayer* popup = open({{"01/02 10:00", "Thắng 5.000"}, {"02/02 11:30", longAction.c_str()}});
    const auto list = rows(popup);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->numberText->getString(), "1");
    EXPECT_EQ(list[0]->actionLabel->getString(), "Thắng 5.000");
    EXPECT_EQ(list[1]->numberText->getString(), "2");
    // The y axis points up, so the larger value is the higher row.
    EXPECT_GT(list[0]->getPosition().y, list[1]->getPosition().y) << "the first at the top";

    ItemHistory* wrapped = list[1];
    EXPECT_GT(wrapped->actionLabel->getLineCount(), 1u);
    // The action column takes 8 of 20 parts of the 960 wide design: 384 units, with half a unit
    // for rounding.
    EXPECT_LE(wrapped->actionLabel->getContentSize().width, 8.0f / 20 * 960 + 0.5f);
    const float date = wrapped->dateLabel->getContentSize().height;
    const float action = wrapped->actionLabel->getContentSize().height;
    // Makes sure that the action is the taller label. Only then does the next check prove that the
    // row follows the wrapped text: an action 60 high gives a row of 70.
    ASSERT_LT(date, action);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, action + 10);
    // The inner area is as high as the rows together but never lower than the pane. Rows of 30 and
    // 70 in a pane of 400 would give 400, not 100.
    EXPECT_FLOAT_EQ(popup->historyList->getInnerContainerSize().height,
                    std::max(list[0]->getContentSize().height + wrapped->getContentSize().height,
                             popup->historyList->getContentSize().height));
}

TEST_F(HistoryLayerTest, EmptyHistoryShowsHeadersOnlyAndClosesOnTouchEnd)
{
    HistoryLayer* popup = open({});
    EXPECT_TRUE(rows(popup).empty());
    for (const char* header : {"STT", "Thời gian", "Chi tiết"})
        EXPECT_NE(test.findByText(header), nullptr) << header;
    // Taken once, so that press and release hit the same point. The check between them shows that
    // the press alone leaves the popup open.
    const platform::Point2 close = popup->closeButton->getWorldCenter();
    test.press(close);
    EXPECT_FALSE(popup->isClosed());
    test.release(close);
    EXPECT_TRUE(popup->isClosed());
}
