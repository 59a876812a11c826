#include <gtest/gtest.h>

#include "core/AvatarFetch.h"
#include "core/ImageLoader.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "games/xito/XITO_ButtonUI.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Muavao.h"
#include "games/xito/XITO_Setting.h"
#include "games/xito/XITO_TongKet.h"
#include "tests/e2e/RoadFixture.h"
#include "ui/ChatToast.h"

namespace {

using roadtest::RoadTest;

class XitoRoadTest : public RoadTest {
protected:
    void TearDown() override
    {
        RoadTest::TearDown();
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
    }
};

}  // namespace

// Start, sign in with the peer's demo account, Tiến lên, the first zone, the first free
// table, a whole hand to the result, and back to the lobby; a picture of every screen on the way.
TEST_F(RoadTest, FromStartToATienLenHandAndBackToTheLobby)
{
    startShots("tlmn");
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneTlmn));
    auto* table = test.findByType<TLMN_GameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table->getPlayerList().size() == 2; })) << boxTexts();
    EXPECT_EQ(GVariables::m_sCurrentTable, "ban1");
    EXPECT_EQ(table->getTopBar()->getSecondLine()->getString(), "Cược 1.000 Chip - Thời gian:15s");
    EXPECT_EQ(table->getTopBar()->getFirstLine()->getString(), "Tập sự - Phòng 1 - Bàn 1");
    ASSERT_TRUE(table->getStartButton()->isVisible()) << "the first seat owns the table";
    auto* bob = table->getUiPlayerBySFSId(11);
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The deal, then a leave asked for during the hand.
    ASSERT_TRUE(test.tap(table->getStartButton()));
    ASSERT_TRUE(pumpUntil([&] { return table->isPlaying(); })) << boxTexts();
    test.advance(1.2);  // the deal's flight
    auto ownCard = [&](int id) -> platform::ViewElement* {
        for (auto* card : table->getSeats()->getPlayer(1)->getCards())
            if (card->getId() == id)
                return card->getButton();
        return nullptr;
    };
    EXPECT_EQ(table->getSeats()->getPlayer(1)->getCards().size(), 13u);
    // Accounts without a picture of their own keep the drawn default, never a stand-in square.
    ASSERT_TRUE(pumpUntil([&] { return !peers.web()->requestsTo("/avatar/1002.ava").empty() &&
                                       AvatarFetch::instance().inFlight() == 0; }));
    test.advance(0.1);
    for (const ImageLoader* avatar : test.findAllOfType<ImageLoader>())
        EXPECT_EQ(avatar->getPicture()->getImageName(), "avatar_s.png");
    ASSERT_NO_FATAL_FAILURE(shot("table"));
    auto* bar = table->getTopBar();
    ASSERT_TRUE(test.tap(bar->getSettingButton()));
    ASSERT_TRUE(test.tap(bar->getMenuEntry(3)));
    EXPECT_TRUE(table->isLeavingAfterHand());

    // A single, a pass into bob's new round, a hinted pair that ends the hand.
    ASSERT_TRUE(test.tap(ownCard(1)));
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 12u; })) << boxTexts();
    ASSERT_TRUE(tapText("Bỏ lượt"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 10u; })) << boxTexts();
    ASSERT_TRUE(test.tap(ownCard(9)));
    EXPECT_EQ(table->getSelection(), (std::vector<int32_t>{9, 10})) << "the hint picks the pair";
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return table->isShowingResult(); })) << boxTexts();
    EXPECT_EQ(table->getSeats()->getPlayer(1)->getCards().size(), 10u) << "the hand left, face up";
    ASSERT_EQ(sent("121").size(), 2u);
    EXPECT_EQ(sent("121")[0].data, (platform::PayloadBuffer::Bytes{0, 1}));
    EXPECT_EQ(sent("123").size(), 1u);
    test.advance(1.0);
    ASSERT_NO_FATAL_FAILURE(shot("result"));

    // The result's end takes the leaving player back to the lobby's room.
    const size_t joins = sent("client_joinroom").size();
    test.advance(4.5);
    ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
    const std::vector<std::string> screens = {"sign-in", "game-chooser", "zone-chooser", "lobby", "table", "result"};
    ASSERT_EQ(shots.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE(shots[i]);
        EXPECT_EQ(std::filesystem::path(shots[i]).filename(), "tlmn-" + screens[i] + ".png");
        EXPECT_GT(std::filesystem::file_size(shots[i]), 0u);
    }
}

// A card the peer's hand did not script: the server's refusal shows as the table's toast, the
// card stays in the hand, and the scripted play still finishes the hand.
TEST_F(RoadTest, AnUnscriptedCardIsRefusedAndTheHandStillFinishes)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneTlmn));
    auto* table = test.findByType<TLMN_GameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table->getPlayerList().size() == 2; })) << boxTexts();
    auto* bob = table->getUiPlayerBySFSId(11);
    ASSERT_NE(bob, nullptr);
    ASSERT_TRUE(test.tap(table->getStartButton()));
    ASSERT_TRUE(pumpUntil([&] { return table->isPlaying(); })) << boxTexts();
    test.advance(1.2);  // the deal's flight
    auto* own = table->getSeats()->getPlayer(1);
    auto ownCard = [&](int id) -> platform::ViewElement* {
        for (auto* card : own->getCards())
            if (card->getId() == id)
                return card->getButton();
        return nullptr;
    };
    auto toasts = [&] {
        std::vector<std::string> out;
        for (ChatToast* toast : test.findAllOfType<ChatToast>())
            out.push_back(toast->getMessage());
        return out;
    };

    ASSERT_TRUE(test.tap(ownCard(2)));
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return !toasts().empty(); })) << boxTexts();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Bài đánh không hợp lệ!"});
    EXPECT_EQ(sent("121").back().data, (platform::PayloadBuffer::Bytes{0, 2}));
    EXPECT_EQ(own->getCards().size(), 13u) << "nothing left the hand";
    EXPECT_EQ(bob->getCards().size(), 13u);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    if (table->getSelection() == std::vector<int32_t>{2}) {
        ASSERT_TRUE(test.tap(ownCard(2)));  // put back down
    }
    ASSERT_TRUE(test.tap(ownCard(1)));
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 12u; })) << boxTexts();
    ASSERT_TRUE(tapText("Bỏ lượt"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 10u; })) << boxTexts();
    ASSERT_TRUE(test.tap(ownCard(9)));
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return table->isShowingResult(); })) << boxTexts();
    EXPECT_EQ(own->getCards().size(), 10u);
}

// The same road to Xì tố: the first free table's join snapshot, a buy-in, one hand to the
// result with a leave asked for during it, and back to the lobby when the server restarts.
TEST_F(XitoRoadTest, FromStartToAXiToHandAndBackToTheLobby)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnXiTo", "XITO", "XitoLobby", "XitoTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneXito));

    // The join snapshot: bob seated, the own player watching.
    auto* table = test.findByType<XITO_GameScene>();
    ASSERT_NE(table, nullptr);
    XITO_ButtonUI* ui = table->m_pButtonUI;
    auto seat = [&](int position) { return table->m_aSeats[position]; };
    ASSERT_TRUE(pumpUntil([&] { return seat(0)->isVisible() && table->m_pSetting->m_iMax == 50000; })) << boxTexts();
    EXPECT_EQ(GVariables::m_sCurrentTable, "ban1");
    EXPECT_TRUE(XITO_GameScene::isSpec);
    EXPECT_EQ(seat(0)->userId(), 11) << "a spectator sees the server's seats";
    EXPECT_EQ(ui->m_pLabelRoom->getString(), "Tập Sự - Phòng 1 - Bàn 1");
    EXPECT_EQ(ui->m_pLabelBet->getString(), "Tiền cược: 1,000 - Thời gian: 15s");
    EXPECT_FALSE(table->m_aSitButtons[0]->isVisible());
    EXPECT_TRUE(table->m_aSitButtons[2]->isVisible());
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The buy-in for wire seat 3, with all the own chips.
    ASSERT_TRUE(test.tap(table->m_aSitButtons[2]));
    ASSERT_TRUE(table->m_pMuavao->isVisible());
    EXPECT_EQ(table->m_pMuavao->m_pLabelMax->getString(), "150,000");
    ASSERT_TRUE(test.tap(table->m_pMuavao->m_pBtnOk));
    ASSERT_TRUE(pumpUntil([&] { return !XITO_GameScene::isSpec; })) << boxTexts();
    ASSERT_EQ(sent("120").size(), 1u);
    platform::PayloadBuffer sit(sent("120")[0].data);
    EXPECT_EQ(sit.readInt(), 3);
    EXPECT_EQ(sit.readDouble(), 150000);
    EXPECT_EQ(seat(0)->userId(), GVariables::m_iSfsId) << "seated: the own player at the bottom";
    EXPECT_EQ(seat(3)->userId(), 11);
    ASSERT_TRUE(ui->m_pBtnStart->isVisible()) << "the own player owns the table";

    // The deal, then a leave asked for during the hand.
    ASSERT_TRUE(test.tap(ui->m_pBtnStart));
    ASSERT_TRUE(pumpUntil([&] { return XITO_GameScene::playing; })) << boxTexts();
    EXPECT_FALSE(sent("102")[0].hasData);
    test.advance(1.1);  // the deal's flight
    ASSERT_EQ(seat(0)->m_vCards, (std::vector<int32_t>{24, 13, -1, -1}));
    ASSERT_TRUE(test.tap(ui->m_pBtnSetting));
    ASSERT_TRUE(test.tap(ui->m_pItemLeave));
    EXPECT_TRUE(table->m_bLeaveAfterHand);

    // The face-up choice, the ante, the third card and the own turn: a check.
    ASSERT_NE(seat(0)->m_pChoice1, nullptr);
    ASSERT_TRUE(test.tap(seat(0)->m_pChoice1));
    ASSERT_TRUE(pumpUntil([&] { return ui->isBetShown(); })) << boxTexts();
    EXPECT_EQ(sent("114")[0].data, (platform::PayloadBuffer::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x18}));
    EXPECT_EQ(seat(0)->m_vCardSprites.size(), 3u);
    EXPECT_EQ(ui->m_pLabelPot->getString(), "Tổng: 2,000");
    EXPECT_EQ(ui->m_pBtnCall->getTitleText(), "Xem");
    ASSERT_TRUE(test.tap(ui->m_pBtnCall));

    // bob folds; the own player wins the pot.
    ASSERT_TRUE(pumpUntil([&] { return !XITO_GameScene::playing; })) << boxTexts();
    ASSERT_EQ(sent("110").size(), 1u);
    EXPECT_FALSE(sent("110")[0].hasData);
    EXPECT_TRUE(seat(3)->m_pFoldMark->isVisible());
    EXPECT_TRUE(seat(0)->m_pWin->isVisible());
    EXPECT_EQ(seat(0)->m_pLabelCombo->getString(), "Dách");
    EXPECT_EQ(seat(3)->m_pLabelCombo->getString(), "Mậu Thầu");
    EXPECT_EQ(GVariables::selfInfo->money, 151000);
    EXPECT_EQ(scene(), kSceneXito) << "the table stays until the restart";

    // The server's restart takes the leaving player back to the lobby's room; nothing is sent for it.
    const size_t joins = sent("client_joinroom").size();
    Singleton<SFSConnection>::getInstance()->sendRequest("s103");  // the server's clock
    ASSERT_TRUE(reach(kSceneLobby)) << boxTexts();
    ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
}
