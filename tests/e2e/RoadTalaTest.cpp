#include <gtest/gtest.h>

#include <algorithm>

#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_GameScene.h"
#include "games/tala/TALA_UserLayout.h"
#include "tests/e2e/RoadFixture.h"
#include "ui/ChatToast.h"
#include "ui/OVFinishPopup.h"
#include "ui/TALA_SettingMenu.h"

namespace {

using roadtest::RoadTest;
using CardList = TALA_GameScene::CardList;
using Bytes = platform::PayloadBuffer::Bytes;

Bytes shortsOf(std::initializer_list<int16_t> values)
{
    platform::PayloadBuffer b;
    for (int16_t v : values)
        b.writeShort(v);
    return Bytes(b.data(), b.data() + b.length());
}

class TalaRoadTest : public RoadTest {
protected:

    // The hand card of that id, as the player sees it.
    TALA_Card* handCard(TALA_GameScene* table, int16_t id) const
    {
        for (TALA_Card* card : table->getHandCards())
            if (card->id == id)
                return card;
        return nullptr;
    }
    std::vector<peer::PeerRequest> chats()
    {
        std::vector<peer::PeerRequest> out;
        for (const auto& r : peers.game().requests())
            if (r.kind == "publicMsg")
                out.push_back(r);
        return out;
    }
};

}  // namespace

// Start, sign in, Tá lả, the first zone, the first free table, one hand to the result with a
// leave asked for during it, and back to the lobby with the next table state.
TEST_F(TalaRoadTest, FromStartToATaLaHandAndBackToTheLobby)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTaLa", "TALA", "TalaLobby", "TalaTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneTala));

    // The waiting table: the own player owns it, bob sits opposite.
    auto* table = test.findByType<TALA_GameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table->players().size() == 2 && !sent("108").empty(); })) << boxTexts();
    EXPECT_EQ(GVariables::m_sCurrentTable, "ban1");
    EXPECT_EQ(table->getRoomLabel()->getString(), "TS - P.1 - Bàn 1");
    EXPECT_EQ(table->getBetLabel()->getString(), "Cược:1.000 - Tg:15s");
    EXPECT_EQ(table->getJackpotLabel()->getString(), "20.000");
    EXPECT_TRUE(table->getJackpotLabel()->isVisible());
    EXPECT_TRUE(table->isOwner());
    EXPECT_EQ(table->getPosById(GVariables::m_iSfsId), 0);
    EXPECT_EQ(table->getPosById(11), 2);
    ASSERT_NE(table->seatOf(11), nullptr);
    EXPECT_NE(test.findByText("bob"), nullptr);
    EXPECT_NE(test.findByText("500.000"), nullptr);
    EXPECT_TRUE(table->getInviteButton(1)->isVisible());
    EXPECT_FALSE(table->getInviteButton(2)->isVisible());
    EXPECT_TRUE(table->getInviteButton(3)->isVisible());
    EXPECT_EQ(sent("108").back().data, (Bytes{0, 0, 0, 41})) << "the keep-alive goes back as it came";
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The deal, then a leave asked for during the hand.
    ASSERT_TRUE(table->getStartButton()->isVisible());
    ASSERT_TRUE(test.tap(table->getStartButton()));
    ASSERT_TRUE(pumpUntil([&] { return table->getHandIds().size() == 10; })) << boxTexts();
    EXPECT_FALSE(sent("120")[0].hasData);
    test.advance(1.5);  // the deal's flight
    EXPECT_EQ(table->getDeckCount(), 33);
    EXPECT_EQ(table->getButtonState(), 4) << "the first player discards";
    EXPECT_FALSE(table->getStartButton()->isVisible());

    TALA_SettingMenu* menu = table->getMenu();
    ASSERT_TRUE(test.tap(menu->getSettingButton()));
    ASSERT_TRUE(test.tap(menu->getEntry(3)));
    EXPECT_EQ(menu->getToggleText()->getString(), TALA_SettingMenu::kLeaveOn);
    ASSERT_TRUE(pumpUntil([&] { return !table->chatHistory().empty(); })) << "the table hears its own line";
    ASSERT_EQ(chats().size(), 1u);
    EXPECT_EQ(chats()[0].message, "Hết ván xin thôi!");
    EXPECT_EQ(table->chatHistory().back(), "[Lan]:Hết ván xin thôi!");
    bool bubble = false;
    for (ChatToast* toast : test.findAllOfType<ChatToast>())
        bubble = bubble || toast->getMessage() == "Hết ván xin thôi!";
    EXPECT_TRUE(bubble);

    // A discard of the picked card, bob's discard eaten, the proposed melds laid.
    ASSERT_TRUE(test.tap(handCard(table, 50)));
    ASSERT_TRUE(test.tap(table->button("Đánh")));
    ASSERT_TRUE(pumpUntil([&] { return table->getButtonState() == 3; })) << boxTexts();
    EXPECT_EQ(sent("126")[0].data, shortsOf({50, 0}));
    EXPECT_EQ(table->getDeckCount(), 32) << "bob drew";
    EXPECT_TRUE(table->button("Ăn")->isVisible());
    ASSERT_TRUE(test.tap(table->button("Ăn")));
    ASSERT_TRUE(pumpUntil([&] { return table->isLayDownMode(); })) << boxTexts();
    EXPECT_FALSE(sent("127")[0].hasData);
    EXPECT_EQ(table->getMyEatenIds(), CardList{23});
    EXPECT_EQ(table->previewGroups()[0], (CardList{11, 15, 19, 23}));
    ASSERT_TRUE(test.tap(table->button("Hạ bài")));
    ASSERT_TRUE(pumpUntil([&] { return table->finishData().size() == 2; })) << boxTexts();
    EXPECT_EQ(sent("130")[0].data, shortsOf({11, 15, 19, 23, -1, 24, 28, 32}));
    EXPECT_EQ(table->laidMelds(0).size(), 2u);
    CardList rest = table->getHandIds();
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (CardList{7, 25, 45}));

    // The result: the money texts, then one summary.
    EXPECT_TRUE(table->button("Đánh") && !table->button("Đánh")->isVisible());
    test.advance(5.3);
    EXPECT_NE(test.findByText("+2.000"), nullptr);
    EXPECT_NE(test.findByText("-2.000"), nullptr);
    auto summaries = test.findAllOfType<OVFinishPopup>();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_NE(test.findByText("35 điểm - Móm"), nullptr);
    EXPECT_EQ(scene(), kSceneTala) << "the table stays until the next state";

    // The server's next state takes the leaving player back to the lobby's room.
    const size_t joins = sent("client_joinroom").size();
    Singleton<SFSConnection>::getInstance()->sendRequest("s100");  // the server's clock
    ASSERT_TRUE(reach(kSceneLobby)) << boxTexts();
    ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
}
