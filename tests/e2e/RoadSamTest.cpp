#include <gtest/gtest.h>

#include "games/sam_tlmn/SAM_GameScene.h"
#include "tests/e2e/RoadFixture.h"

namespace {

class SamRoadTest : public roadtest::RoadTest {};

}  // namespace

// Start, sign in, Sâm, the first zone, the first free table, a whole hand with its báo-sâm
// round declined, the result, and back to the lobby; a picture of the table in play.
TEST_F(SamRoadTest, FromStartToASamHandAndBackToTheLobby)
{
    startShots("sam");
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnSam", "SAM", "SamLobby", "SamTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneSam));
    auto* table = test.findByType<SAM_GameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table->getPlayerList().size() == 2; })) << boxTexts();
    EXPECT_EQ(table->getTopBar()->getFirstLine()->getString(), "Tập sự - Phòng 1 - Bàn 1");
    EXPECT_EQ(table->getTopBar()->getSecondLine()->getString(), "Cược 1.000 Chip - Thời gian:15s");
    ASSERT_TRUE(table->getStartButton()->isVisible()) << "the first seat owns the table";
    auto* bob = table->getUiPlayerBySFSId(11);
    ASSERT_NE(bob, nullptr);

    // The deal opens the báo-sâm round on the own turn; declining it gives the first play.
    ASSERT_TRUE(test.tap(table->getStartButton()));
    ASSERT_TRUE(pumpUntil([&] { return table->isPlaying(); })) << boxTexts();
    EXPECT_EQ(table->getStatusLabel()->getString(), "Đến lượt lan báo sâm.");
    test.advance(1.0);  // the deal's flight
    auto* own = table->getSeats()->getPlayer(1);
    EXPECT_EQ(own->getCards().size(), 10u);
    EXPECT_EQ(bob->getCards().size(), 10u);
    ASSERT_NO_FATAL_FAILURE(shot("table"));
    ASSERT_TRUE(tapText("Bỏ báo"));
    ASSERT_TRUE(pumpUntil([&] { return table->getActionStatus() == 3; })) << boxTexts();
    ASSERT_EQ(sent("129").size(), 1u);
    EXPECT_EQ(sent("129")[0].data, (platform::PayloadBuffer::Bytes{0x00})) << "declined";
    EXPECT_EQ(table->getStatusLabel()->getString(), "");

    auto ownCard = [&](int id) -> platform::ViewElement* {
        for (auto* card : own->getCards())
            if (card->getId() == id)
                return card->getButton();
        return nullptr;
    };
    auto* bar = table->getTopBar();
    ASSERT_TRUE(test.tap(bar->getSettingButton()));
    ASSERT_TRUE(test.tap(bar->getMenuEntry(3)));
    EXPECT_TRUE(table->isLeavingAfterHand());
    EXPECT_EQ(bar->getXinThoiLabel()->getString(), "Bỏ xin thôi");

    // A single, a pass into bob's new round, a hinted pair that ends the hand.
    ASSERT_TRUE(test.tap(ownCard(1)));
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 9u; })) << boxTexts();
    ASSERT_TRUE(tapText("Bỏ lượt"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 7u; })) << boxTexts();
    ASSERT_TRUE(test.tap(ownCard(9)));
    EXPECT_EQ(table->getSelection(), (std::vector<int32_t>{9, 10})) << "the hint picks the pair";
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return table->isShowingResult(); })) << boxTexts();
    EXPECT_EQ(own->getCards().size(), 7u) << "the hand left, face up";
    EXPECT_EQ(table->getActionStatus(), 0) << "the result takes the play buttons away at once";
    ASSERT_EQ(sent("121").size(), 2u);
    EXPECT_EQ(sent("121")[0].data, (platform::PayloadBuffer::Bytes{0, 1}));
    EXPECT_EQ(sent("121")[1].data, (platform::PayloadBuffer::Bytes{0, 9, 0, 10}));
    EXPECT_EQ(sent("123").size(), 1u);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The result's end takes the leaving player back to the lobby's room.
    const size_t joins = sent("client_joinroom").size();
    test.advance(4.5);
    ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
    ASSERT_TRUE(pumpUntil([&] { return !lobby()->loading->isVisible(); })) << "the room's tables again";
    EXPECT_TRUE(lobby()->tiles[0]->isVisible());
}
