/*
 * Plays scripted hands through the table scene: server messages come from one rule list, taps go
 * to the scene's buttons, and the checks read seats, labels and sent requests. A step names a
 * rule, lets its message arrive and waits for a condition on the scene, while rules keyed by a
 * client command answer the tap that sends it. Steps must follow the order of a hand, from joining
 * and sitting down through deal, turns and result to the restart, since checks build on the pot,
 * chips and cards left by earlier steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/xito/XITO_ButtonUI.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Muavao.h"
#include "games/xito/XITO_Setting.h"
#include "games/xito/XITO_TongKet.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextLabel.h"
#include "tests/games/xito/XitoTable.h"

using xito_test::say;

namespace {

// Binh (uid 7, wire seat 1) owns the table; An is the own player (uid 5).
const std::string kBinh = R"({"short": 1}, {"bool": false}, {"int": 0}, {"int": 700}, {"int": 7}, {"text": "Binh"},
    {"double": 500000}, {"text": ""}, {"short": 0})";
// 1000 is the table's bet and 15 the seconds of a turn; both return in the bet label and the ring
// test. The false leaves out the in-hand part of a seat. The closing short 1 says that one seat
// entry follows, so kBinh has to come right behind it.
const std::string kJoin = R"({"int": 1000}, {"int": 0}, {"int": 0}, {"int": 7}, {"bool": false}, {"int": 15},
    {"short": 1}, )" + kBinh;
// Puts user 5 at wire seat 3 with 150,000. This entry has a flag between the money and the next
// text that the one in kJoin lacks, so the two can't share a string.
const std::string kOwnSits = R"({"int": 0}, {"short": 3}, {"bool": false}, {"int": 0}, {"int": 500}, {"int": 5},
    {"text": "An"}, {"double": 150000}, {"bool": false}, {"text": ""}, {"short": 0})";
// The player count comes first, then each player's entry with the chips as its double, and last
// the own cards behind a count of their own: 24 and 13.
const std::string kDeal = R"({"int": 0}, {"short": 2}, {"short": 3}, {"int": 5}, {"int": 500}, {"double": 150000},
    {"short": 1}, {"int": 7}, {"int": 700}, {"double": 500000}, {"short": 2}, {"short": 24}, {"short": 13})";
// The next hand's deal, with the server's own count of each player's chips.
const std::string kNextDeal = R"({"int": 0}, {"short": 2}, {"short": 3}, {"int": 5}, {"int": 500}, {"double": 152000},
    {"short": 1}, {"int": 7}, {"int": 700}, {"double": 498000}, {"short": 2}, {"short": 24}, {"short": 13})";
// The double is the change over the whole hand, not a total, so the two cancel out. The short
// after it is the hole card, 13 for An and 17 for Binh.
const std::string kResult = R"({"int": 0}, {"short": 2},
    {"short": 3}, {"int": 5}, {"int": 500}, {"double": 3000}, {"short": 13}, {"text": "Thắng! Dách"},
    {"short": 1}, {"int": 7}, {"int": 700}, {"double": -3000}, {"short": 17}, {"text": "Thua! Mậu Thầu"})";
// Data of one "110": who paid, how much, the chips left and the pot afterwards. std::to_string
// writes 2000 as 2000.000000, which is still a valid JSON number.
std::string to(int user, double amount, double cap, double pot)
{
    return "{\"int\": " + std::to_string(user) + "}, {\"double\": " + std::to_string(amount) + "}, {\"double\": " +
           std::to_string(cap) + "}, {\"double\": " + std::to_string(pot) + "}";
}
// One card each for users 5 and 7, behind a count of 2. Card numbers run in fours, as the image
// names show: 8 / 4 = 2 and 8 % 4 = 0 is 10B, while 3 / 4 = 0 and 3 % 4 = 3 is 8C.
std::string draw(int a, int b)
{
    return R"({"short": 2}, {"int": 5}, {"short": )" + std::to_string(a) + R"(}, {"int": 7}, {"short": )" +
           std::to_string(b) + "}";
}

// The s-names are run by step(), some of them more than once; "120" and "114" are sent by the
// client, so a tap brings their answer. The amounts follow one line of play: two antes of 1,000
// make 2,000, Binh's raise makes 4,000 and An's call 6,000. Changing one of them shifts the later
// ones and the expected labels.
const std::string kHandRules = say("s123", "123", kJoin) + "," + say("s115", "115", R"({"int": 1000}, {"int": 50000})") +
    "," + R"({"on": "120", "data": [{"int": 3}, {"double": 150000}], "do": [{"send": "120", "data": [)" + kOwnSits + "]}]}," +
    say("s103", "103") + "," + say("s129", "129", kDeal) + "," +
    R"({"on": "114", "data": [{"int": -1}, {"short": 24}], "do": [{"send": "114", "data": [{"int": 5}, {"short": 24}]}]},)" +
    say("s114b", "114", R"({"int": 7}, {"short": 20})") + "," + say("s127a", "127", draw(8, 3)) + "," +
    say("s128b", "128", R"({"int": 7})") + "," + say("s128a", "128", R"({"int": 5})") + "," +
    say("s111", "111", R"({"int": 7}, {"double": 0}, {"double": 147000}, {"int": 5}, {"double": 4000}, {"double": 2000})") +
    "," + say("s110a", "110", to(5, 2000, 147000, 6000)) + "," + say("s127b", "127", draw(16, 0)) + "," +
    say("s110c", "110", to(5, 0, 147000, 6000)) + "," + say("s110b", "110", to(7, 0, 497000, 6000)) + "," +
    say("s127c", "127", draw(12, 1)) + "," + say("s109", "109", R"({"int": 7})") + "," +
    say("s119", "119", R"({"int": 7}, {"short": 17})") + "," + say("s126", "126", kResult) + "," +
    say("s129b", "129", kNextDeal) + "," +
    R"({"on": "s108", "do": [{"send": "108", "data": [{"int": 42}]}]})";

// Position 0 is the bottom seat. A spectator sees wire seat 1 there; once An sits at wire seat 3
// he takes the bottom, and Binh's wire seat 1 moves to (1 - 3 + 5) % 5 = 3. That is why Binh is
// first looked up at seat(0) and later at seat(3).
class XitoHandFlowTest : public xito_test::XitoTable {
protected:
    XITO_ButtonUI* ui() const { return table->m_pButtonUI; }
    XITO_McUser* seat(int position) const { return table->m_aSeats[position]; }
    std::string pot() const { return ui()->m_pLabelPot->getString(); }
    std::string round() const { return ui()->m_pLabelRound->getString(); }
    // An index past the end gives "none" instead of failing, so a step can poll a card whose
    // sprite isn't there yet.
    std::string card(int position, size_t index) const
    {
        const auto& sprites = seat(position)->m_vCardSprites;
        return index < sprites.size() ? sprites[index]->getImageName() : "none";
    }
    // This tint marks the hole card and a folded hand. at() throws when the sprite is missing, so
    // a wrong card count fails the test.
    bool grey(int position, size_t index) const
    {
        return seat(position)->m_vCardSprites.at(index)->getColor() == platform::Rgb3{120, 120, 120};
    }
    // Seated as An at wire seat 3, waiting for the first hand.
    void sitDown()
    {
        open(kHandRules);
        ASSERT_TRUE(step("s123", [&] { return seat(0)->isVisible(); }));
        ASSERT_TRUE(step("s115", [&] { return table->m_pSetting->m_iMax == 50000; }));
        // Index 2 is wire seat 3, the number the "120" rule expects together with the 150,000.
        ASSERT_TRUE(host.tap(table->m_aSitButtons[2]));
        ASSERT_TRUE(host.tap(table->m_pMuavao->m_pBtnOk));
        ASSERT_TRUE(host.pumpUntil([&] { return !XITO_GameScene::isSpec; }));
    }
};

}  // namespace

TEST_F(XitoHandFlowTest, OneWholeHandFromBuyInToTheRestart)
{
    open(kHandRules);
    ASSERT_TRUE(step("s123", [&] { return seat(0)->isVisible(); }));
    EXPECT_TRUE(XITO_GameScene::isSpec);
    EXPECT_EQ(seat(0)->userId(), 7) << "a spectator sees the server's seats";
    // Binh holds wire seat 1, so its button is gone while the other four seats can be taken.
    EXPECT_FALSE(table->m_aSitButtons[0]->isVisible());
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(table->m_aSitButtons[i]->isVisible()) << i;
    EXPECT_EQ(ui()->m_pLabelRoom->getString(), "Tập Sự - Phòng 01 - Bàn 03");
    EXPECT_EQ(ui()->m_pLabelBet->getString(), "Tiền cược: 1,000 - Thời gian: 15s");
    ASSERT_TRUE(step("s115", [&] { return table->m_pSetting->m_iMax == 50000; }));

    // Buy-in for wire seat 3.
    ASSERT_TRUE(host.tap(table->m_aSitButtons[2]));
    XITO_Muavao* buyIn = table->m_pMuavao;
    ASSERT_TRUE(buyIn->isVisible());
    EXPECT_EQ(buyIn->m_pLabelMin->getString(), "20,000");
    EXPECT_EQ(buyIn->m_pLabelMax->getString(), "150,000");
    EXPECT_EQ(buyIn->m_pLabelValue->getString(), "150000");
    ASSERT_TRUE(host.tap(buyIn->m_pBtnOk));
    ASSERT_TRUE(host.pumpUntil([&] { return !XITO_GameScene::isSpec; }));
    // Read back in the order of writing: the seat as an Int, then the buy-in as a Double.
    const auto sit = peer.requests("120");
    ASSERT_EQ(sit.size(), 1u);
    platform::PayloadBuffer sitData(sit[0].data);
    EXPECT_EQ(sitData.readInt(), 3);
    EXPECT_EQ(sitData.readDouble(), 150000);
    EXPECT_FALSE(buyIn->isVisible());
    EXPECT_EQ(seat(0)->userId(), kOwn) << "seated: the own player at the bottom";
    EXPECT_EQ(seat(3)->userId(), 7);
    EXPECT_TRUE(seat(3)->m_pOwnerMark->isVisible());
    EXPECT_FALSE(ui()->m_pBtnStart->isVisible()) << "Binh starts: he is ownerId, and two play";

    ASSERT_TRUE(step("s103", [&] { return table->m_dPot == 0; }));
    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    // The step returns as soon as playing is set, so the clock is moved on before the cards and
    // the choice buttons are looked at.
    host.advance(1.1);
    ASSERT_EQ(seat(0)->m_vCards, (std::vector<int32_t>{24, 13, -1, -1}));
    ASSERT_NE(seat(0)->m_pChoice1, nullptr);
    EXPECT_TRUE(seat(0)->m_pTimer->isVisible()) << "the 10 s choice ring";
    EXPECT_EQ(seat(3)->m_vCards, (std::vector<int32_t>{-1, -1}));

    ASSERT_TRUE(host.tap(seat(0)->m_pChoice1));
    ASSERT_TRUE(waitRequest("114", 1));
    // An Int of -1, then the card as a Short: 24 is 0x0018. The server's answer has user 5 in
    // place of the -1.
    EXPECT_EQ(peer.requests("114")[0].data, (platform::PayloadBuffer::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x18}));
    ASSERT_TRUE(host.pumpUntil([&] { return table->m_dPot == 1000; }));
    // The picked card goes to index 1, face up, and the other one to index 0 as the hole card. 13
    // / 4 = 3 and 13 % 4 = 1 give JT; 24 / 4 = 6 and 24 % 4 = 0 give AB.
    EXPECT_EQ(card(0, 0), "Card/JT.png");
    EXPECT_TRUE(grey(0, 0)) << "the hole card";
    EXPECT_EQ(card(0, 1), "Card/AB.png");
    EXPECT_EQ(seat(0)->m_dBet, 1000);
    EXPECT_EQ(pot(), "Tổng: 1,000");
    ASSERT_TRUE(step("s114b", [&] { return table->m_dPot == 2000; }));
    EXPECT_EQ(card(3, 1), "Card/KB.png");
    EXPECT_EQ(pot(), "Tổng: 2,000");
    EXPECT_EQ(round(), "Theo: 0");

    // The server's keep-alive mid-hand is echoed by the router and changes nothing here.
    ASSERT_TRUE(step("s108", [&] { return requestsOf("108") == 1; }));
    EXPECT_EQ(peer.requests("108")[0].data, (platform::PayloadBuffer::Bytes{0, 0, 0, 42}));

    ASSERT_TRUE(step("s127a", [&] { return seat(0)->m_vCardSprites.size() == 3; }));
    EXPECT_EQ(card(0, 2), "Card/10B.png");
    EXPECT_EQ(card(3, 2), "Card/8C.png");
    EXPECT_EQ(seat(0)->m_dBet, 0) << "the ante went to the pot";
    EXPECT_EQ(round(), "Theo: 0");

    // The turn is Binh's, so his ring runs and the own bet panel has to stay closed.
    ASSERT_TRUE(step("s128b", [&] { return seat(3)->m_pTimer->isVisible(); }));
    EXPECT_FALSE(ui()->isBetShown());
    ASSERT_TRUE(step("s111", [&] { return ui()->isBetShown(); }));
    EXPECT_EQ(pot(), "Tổng: 4,000");
    EXPECT_EQ(round(), "Theo: 2,000");
    EXPECT_EQ(ui()->m_pBtnCall->getTitleText(), "Theo");
    // The 2,000 to call plus one table bet of 1,000. Later, with nothing to call, the same button
    // shows 1,000.
    EXPECT_EQ(ui()->m_pBtnRaise->getTitleText(), "Tố 3,000");
    EXPECT_FALSE(ui()->m_aQuick[0]->isVisible());
    // An has 149,000 left after the ante, which equals the message's 147,000 plus the 2,000 still
    // to call.
    EXPECT_EQ(ui()->m_dCap, 149000);
    EXPECT_EQ(table->m_dToCall, 2000);

    ASSERT_TRUE(host.tap(ui()->m_pBtnCall));
    ASSERT_TRUE(waitRequest("110", 1));
    // A call carries no amount; the chips and the pot checked next come from the server's answer.
    EXPECT_FALSE(peer.requests("110")[0].hasData);
    ASSERT_TRUE(step("s110a", [&] { return !ui()->isBetShown(); }));
    EXPECT_EQ(seat(0)->m_pLabelMoney->getString(), "147,000");
    EXPECT_EQ(pot(), "Tổng: 6,000");

    ASSERT_TRUE(step("s127b", [&] { return seat(0)->m_vCardSprites.size() == 4; }));
    ASSERT_TRUE(step("s128a", [&] { return ui()->isBetShown(); }));
    // With nothing to call the button reads "Xem" but still sends "110", hence the wait for a
    // second request.
    EXPECT_EQ(ui()->m_pBtnCall->getTitleText(), "Xem");
    EXPECT_EQ(ui()->m_pBtnRaise->getTitleText(), "Tố 1,000");
    ASSERT_TRUE(host.tap(ui()->m_pBtnCall));
    ASSERT_TRUE(waitRequest("110", 2));
    ASSERT_TRUE(step("s110c", [&] { return !ui()->isBetShown(); }));
    ASSERT_TRUE(step("s128b", [&] { return seat(3)->m_pTimer->isVisible(); }));
    ASSERT_TRUE(step("s110b", [&] { return !seat(3)->m_pTimer->isVisible(); }));
    ASSERT_TRUE(step("s127c", [&] { return seat(0)->m_vCardSprites.size() == 5; }));
    ASSERT_TRUE(step("s128b", [&] { return seat(3)->m_pTimer->isVisible(); }));
    ASSERT_TRUE(step("s109", [&] { return seat(3)->m_pFoldMark->isVisible(); }));
    // A fold greys the whole row, not just the hole card.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(grey(3, i)) << i;
    // Binh's hole card is uncovered after the fold: 17 / 4 = 4 and 17 % 4 = 1 give QT.
    ASSERT_TRUE(step("s119", [&] { return card(3, 0) == "Card/QT.png"; }));

    ASSERT_TRUE(step("s126", [&] { return !XITO_GameScene::playing; }));
    EXPECT_TRUE(seat(0)->m_pWin->isVisible());
    EXPECT_FALSE(seat(3)->m_pWin->isVisible());
    // The seat shows the result text without the part up to "! "; the summary rows below keep it
    // whole.
    EXPECT_EQ(seat(0)->m_pLabelCombo->getString(), "Dách");
    EXPECT_EQ(seat(3)->m_pLabelCombo->getString(), "Mậu Thầu");
    // 150,000 at the deal plus 3,000. Added to the 147,000 on the label, the change would give
    // 150,000 and count An's own bets as lost.
    EXPECT_EQ(GVariables::selfInfo->money, 153000);
    EXPECT_EQ(card(0, 0), "Card/JT.png");
    auto* rows = table->m_pTongKet->getChildByTag(XITO_TongKet::kRowsTag);
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> texts;
    // The cast is unchecked, so the rows node may hold nothing but text labels. They come three to
    // a player: name, result text and signed change.
    for (auto* label : rows->getChildren())
        texts.push_back(static_cast<platform::TextLabel*>(label)->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"An", "Thắng! Dách", "+3,000", "Binh", "Thua! Mậu Thầu", "-3,000"}));
    EXPECT_FALSE(table->m_pTongKet->isVisible()) << "shown only from the menu";

    ASSERT_TRUE(step("s103", [&] { return seat(0)->m_vCardSprites.empty(); }));
    EXPECT_EQ(pot(), "Tổng: 0");
    EXPECT_FALSE(ui()->isBetShown());
    EXPECT_FALSE(seat(0)->m_pWin->isVisible());
    EXPECT_EQ(seat(3)->userId(), 7);
    EXPECT_TRUE(seat(3)->m_pOwnerMark->isVisible()) << "seated again after the restart";
    EXPECT_FALSE(log.contains("%")) << "no text from the server reached a format";
}

// After the restart the next hand starts clean: a first raise before any next card
// gives a call from zero, not from the last hand's totals.
TEST_F(XitoHandFlowTest, TheSecondHandStartsFromFreshTotals)
{
    sitDown();
    ASSERT_TRUE(step("s103", [&] { return table->m_dPot == 0; }));
    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    host.advance(1.1);
    ASSERT_TRUE(step("s111", [&] { return ui()->isBetShown(); }));
    // If this 2,000 outlived the restart, the next turn would offer "Theo" instead of "Xem" and a
    // raise of 3,000 instead of 1,000.
    EXPECT_EQ(table->m_dToCall, 2000);
    ASSERT_TRUE(step("s126", [&] { return !XITO_GameScene::playing; }));
    ASSERT_TRUE(step("s103", [&] { return seat(0)->m_vCardSprites.empty(); }));
    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    EXPECT_EQ(table->m_dPot, 0);
    EXPECT_EQ(table->m_dHighestBet, 0);
    ASSERT_TRUE(step("s128a", [&] { return ui()->isBetShown(); }));
    EXPECT_EQ(table->m_dToCall, 0);
    EXPECT_EQ(ui()->m_pBtnCall->getTitleText(), "Xem");
    EXPECT_EQ(ui()->m_pBtnRaise->getTitleText(), "Tố 1,000");
}

TEST_F(XitoHandFlowTest, SeatsAreCreditedWithTheHandAndStartTheNextFromTheDealsCount)
{
    sitDown();
    ASSERT_TRUE(step("s103", [&] { return table->m_dPot == 0; }));
    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    host.advance(1.1);
    ASSERT_TRUE(host.tap(seat(0)->m_pChoice1));
    ASSERT_TRUE(host.pumpUntil([&] { return table->m_dPot == 1000; }));
    EXPECT_EQ(seat(0)->m_pLabelMoney->getString(), "149,000") << "the ante is in front of the player";
    ASSERT_TRUE(step("s114b", [&] { return table->m_dPot == 2000; }));
    // An wins 3,000 and Binh loses it: each seat shows its chips at the deal plus the change.
    ASSERT_TRUE(step("s126", [&] { return !XITO_GameScene::playing; }));
    // Taken from the chips at the deal: 150,000 + 3,000 for An, not 149,000 + 3,000 = 152,000, and
    // 500,000 - 3,000 for Binh.
    EXPECT_EQ(seat(0)->m_pLabelMoney->getString(), "153,000");
    EXPECT_EQ(seat(3)->m_pLabelMoney->getString(), "497,000");

    // The next deal counts anew: the seats, the cap and the bet panel's top follow the server.
    ASSERT_TRUE(step("s103", [&] { return seat(0)->m_vCardSprites.empty(); }));
    ASSERT_TRUE(step("s129b", [&] { return XITO_GameScene::playing; }));
    // Both counts differ by 1,000 from what the seats showed after the result, so a seat that kept
    // its own sum would fail here.
    EXPECT_EQ(seat(0)->m_pLabelMoney->getString(), "152,000");
    EXPECT_EQ(seat(3)->m_pLabelMoney->getString(), "498,000");
    EXPECT_EQ(ui()->m_dCap, 152000);
    ASSERT_TRUE(step("s128a", [&] { return ui()->isBetShown(); }));
    EXPECT_EQ(ui()->m_dCap, 152000);
    // No ante has been paid in this hand yet, so the top of the panel is the full count from the
    // deal.
    ASSERT_TRUE(host.tap(ui()->m_aQuick[4]));  // "ALL"
    EXPECT_EQ(ui()->m_pBtnRaise->getTitleText(), "Tố 152,000");
    EXPECT_EQ(ui()->m_pSlider->getPercent(), 100);
}

// The ring of the seat whose turn it is runs down with the clock, and only that one.
TEST_F(XitoHandFlowTest, TheActiveSeatsTurnRingFallsWithTime)
{
    sitDown();
    ASSERT_TRUE(step("s103", [&] { return table->m_dPot == 0; }));
    ASSERT_TRUE(step("s129", [&] { return XITO_GameScene::playing; }));
    host.advance(1.1);
    ASSERT_TRUE(step("s128b", [&] { return seat(3)->m_pTimer->isVisible(); }));
    platform::RadialTimer* ring = seat(3)->m_pTimer;
    const float start = ring->getPercentage();
    EXPECT_GT(start, 90.0f);
    host.advance(3.0);
    const float later = ring->getPercentage();
    // 3 of 15 seconds are 20 of the ring's 100 points; the leeway of 2 points is 0.3 s of clock.
    EXPECT_NEAR(later, start - 100.0f * 3 / 15, 2.0f) << "a 15 s turn";
    host.advance(6.0);
    EXPECT_LT(ring->getPercentage(), later);
    EXPECT_FALSE(seat(0)->m_pTimer->isVisible()) << "one ring at a time";
}
