/*
 * Opens the ranking popup over a plain sheet and checks what a player would see and touch. Each
 * test fills a data record by hand, or leaves it empty, and passes it to open(), which runs the
 * sheet and lets half a second go by. The checks then read the popup's own widgets, with
 * rowsTopDown() turning a scroll pane into rows in reading order. No web service takes part.
 */
#include "hall/RankLayer.h"

#include <gtest/gtest.h>

#include "hall/ItemRank.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextWidget.h"

namespace {

SFSUserInfoData* player(const std::string& name, int32_t level, double money)
{
    SFSUserInfoData* p = SFSUserInfoData::create();
    p->name = name;
    p->level = level;
    p->money = money;
    return p;
}

// The order of children in the pane need not be the order on screen, so the rows are sorted by y,
// largest first, because y grows upwards. Children that are not ItemRank are skipped.
std::vector<ItemRank*> rowsTopDown(platform::ScrollPane* list)
{
    std::vector<ItemRank*> rows;
    for (platform::ViewElement* child : list->getInnerContainer()->getChildren())
        if (auto* row = dynamic_cast<ItemRank*>(child))
            rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](ItemRank* a, ItemRank* b) { return a->getPosition().y > b->getPosition().y; });
    return rows;
}

class RankLayerTest : public ::testing::Test {
protected:
    // The sheet must be running before the popup joins it, and onOpen() comes before addChild().
    // The half second lets the opening finish, so positions and touches are tested on a popup at
    // rest.
    RankLayer* open(DataListRankPlayer* data)
    {
        platform::Sheet* sheet = platform::Sheet::create();
        test.runScreen(sheet);
        auto* popup = new RankLayer(data);
        popup->onOpen();
        sheet->addChild(popup, 10);
        test.advance(0.5);
        return popup;
    }
    platform::testing::TestHost test;
};

}  // namespace

TEST_F(RankLayerTest, RichListFirstWithPlaceOneOnTop)
{
    DataListRankPlayer* data = DataListRankPlayer::create();
    data->richest.pushBack(player("Hùng", 12, 1234567));
    data->richest.pushBack(player("Trần Thị Ánh", 9, 99000));  // byte 10 falls inside "ị"
    data->richest.pushBack(player("Lan", 3, 500));
    RankLayer* popup = open(data);
    test.frame();  // the reply's record may go; the popup keeps what it shows

    EXPECT_TRUE(popup->richList->isVisible());
    EXPECT_FALSE(popup->levelList->isVisible());
    const auto rows = rowsTopDown(popup->richList);
    ASSERT_EQ(rows.size(), 3u);
    const char* places[] = {"1", "2", "3"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i]->placeText->getString(), places[i]);
    EXPECT_EQ(rows[0]->moneyText->getString(), "1.234.567");
    EXPECT_EQ(rows[0]->levelText->getString(), "12");
    // "Trần Th" takes 9 bytes, since "ầ" needs 3. The tenth byte would be the first of the three
    // in "ị", so the whole letter is dropped instead of leaving broken UTF-8.
    EXPECT_EQ(rows[1]->nameText->getString(), "Trần Th") << "10 bytes, cut back to a whole character";
    // The scrolled area must hold three full rows, or the last could not be scrolled into view.
    EXPECT_GE(popup->richList->getInnerContainerSize().height, 3 * rows[0]->getPitch());
    EXPECT_TRUE(rowsTopDown(popup->levelList).empty());
}

TEST_F(RankLayerTest, TabsAndCloseActWhenTheTouchEndsOnThem)
{
    RankLayer* popup = open(DataListRankPlayer::create());
    const platform::Point2 level = popup->levelTab->getWorldCenter();
    test.press(level);
    EXPECT_FALSE(popup->levelList->isVisible()) << "nothing as the finger lands";
    test.release({0, 0});
    EXPECT_FALSE(popup->levelList->isVisible()) << "a touch that left the tab does nothing";
    test.press(level);
    test.release(level);
    EXPECT_TRUE(popup->levelList->isVisible());
    EXPECT_FALSE(popup->richList->isVisible());
    const platform::Point2 rich = popup->richTab->getWorldCenter();
    test.press(rich);
    test.release(rich);
    EXPECT_TRUE(popup->richList->isVisible());

    const platform::Point2 close = popup->closeButton->getWorldCenter();
    test.press(close);
    EXPECT_FALSE(popup->isClosed());
    test.release(close);
    EXPECT_TRUE(popup->isClosed());
}

// A short ranking starts right under the headings, not at the foot of its pane.
TEST_F(RankLayerTest, AShortListStartsAtTheTopOfItsPane)
{
    DataListRankPlayer* data = DataListRankPlayer::create();
    data->richest.pushBack(player("Hùng", 12, 1234567));
    data->richest.pushBack(player("Lan", 3, 500));
    RankLayer* popup = open(data);
    const auto rows = rowsTopDown(popup->richList);
    ASSERT_EQ(rows.size(), 2u);
    // Both heights are taken in world space, because the row's own position is relative to the
    // pane's inner container. maxY() is the upper edge.
    const float paneTop = popup->richList->getWorldBoundingBox().maxY();
    const float firstTop = rows[0]->convertToWorldSpace({0, 0}).y;  // a row hangs from its origin
    EXPECT_NEAR(firstTop, paneTop, rows[0]->getPitch());
}
