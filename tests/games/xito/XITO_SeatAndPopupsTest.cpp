/*
 * Builds single pieces of the table, a seat, the buy-in popup, the settings popup and the summary,
 * on a bare sheet and checks what they show and send. A test puts a piece under root, calls it
 * directly, moves time on with host.advance so that deals and chip motions can finish, and then
 * reads the piece's fields. Outgoing requests are caught by a tap on SFSConnection and collected
 * in sent. The bet, the turn time and the own money are static values that outlive a test, so
 * TearDown puts them back to zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Muavao.h"
#include "games/xito/XITO_PlayerData.h"
#include "games/xito/XITO_Setting.h"
#include "games/xito/XITO_TongKet.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "ui/Combobox.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

// One caught request. hasData tells a request that carried no data field from one whose data was
// empty, since data holds no bytes in either case.
struct Sent {
    std::string command;
    PayloadBuffer::Bytes data;
    bool hasData = false;
};

class XitoPiecesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XITO_GameScene::config->bet = 1000;
        XITO_GameScene::config->time = 15;
        // The lambda captures this, so TearDown must take the tap off again; left in place it
        // would write into the sent list of a fixture that no longer exists. A null p counts as a
        // request without data.
        SFSConnection::setRequestTap([this](const std::string& c, const ParamObject::Ptr& p) {
            Sent s{c, {}, p && p->containsKey(ParamObject::kData)};
            if (s.hasData)
                s.data = p->getBuffer(ParamObject::kData)->bytes();
            sent.push_back(s);
        });
        root = platform::Sheet::create();
        host.runScreen(root);
    }
    void TearDown() override
    {
        SFSConnection::setRequestTap(nullptr);
        XITO_GameScene::config->bet = 0;
        XITO_GameScene::config->time = 0;
        GVariables::selfInfo->money = 0;
    }
    // The user and account numbers are fixed, so players made here differ in name and money alone.
    XITO_PlayerData* player(const std::string& name, double money)
    {
        XITO_PlayerData* p = XITO_PlayerData::create();
        p->name = name;
        p->money = money;
        p->userId = 7;
        p->accountId = 700;
        return p;
    }

    platform::testing::TestHost host;
    platform::Sheet* root = nullptr;
    std::vector<Sent> sent;
};

}  // namespace

TEST_F(XitoPiecesTest, CardPicturesAndHandLabels)
{
    // The expected names fit value / 4 for the rank, counted up from 8, and value % 4 for the
    // second letter: 13 is 3 * 4 + 1, which gives J and T, and 27 is 6 * 4 + 3, which gives A and
    // C. 28 is the first value past the deck and falls back to Card/0.png, as the negative ones
    // do.
    const struct {
        int value;
        const char* image;
    } cards[] = {{-1, "Card/0.png"}, {0, "Card/8B.png"}, {13, "Card/JT.png"}, {24, "Card/AB.png"},
                 {27, "Card/AC.png"}, {28, "Card/0.png"}, {-2, "Card/0.png"}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(XITO_McUser::CreateNameCard(c.value), c.image);
    }
    XITO_McUser* seat = XITO_McUser::create(0);
    root->addChild(seat);
    // 10 has no label while 9 below still has one, so these values probe both ends of the range
    // and a negative code.
    for (int code : {0, 10, -1}) {
        seat->ShowCombo(code);
        EXPECT_FALSE(seat->m_pLabelCombo->isVisible()) << code;
    }
    seat->ShowCombo(9);
    EXPECT_EQ(seat->m_pLabelCombo->getString(), "Thùng phá sảnh");
    EXPECT_TRUE(seat->m_pComboBg->isVisible());
}

TEST_F(XitoPiecesTest, ChipsComeOffTheMoneyAndStopAtZero)
{
    XITO_McUser* seat = XITO_McUser::create(3);
    root->addChild(seat);
    // In UTF-8 the ễ takes three bytes, so "Nguyễn V" is 8 characters but exactly 10 bytes.
    seat->SetData(player("Nguyễn Văn Thống", 3000));
    EXPECT_EQ(seat->m_pLabelName->getString(), "Nguyễn V") << "cut on a whole character within 10 bytes";
    seat->InTurn(15);
    // Less than one chip ends the turn, which hides the timer, but moves no money.
    seat->BetChip(0.4);
    EXPECT_FALSE(seat->m_pTimer->isVisible());
    EXPECT_EQ(seat->m_dBet, 0);
    EXPECT_EQ(seat->getData()->money, 3000);
    // A bet above the balance is kept whole in m_dBet while the money stops at zero: 3000 - 5000
    // gives 0, not -2000.
    seat->BetChip(5000);
    EXPECT_EQ(seat->m_dBet, 5000);
    EXPECT_EQ(seat->getData()->money, 0);
    EXPECT_EQ(seat->m_pLabelMoney->getString(), "0");
    seat->BetOver();
    EXPECT_EQ(seat->m_dBet, 0) << "the round's chips are the pot's";
    // The chips travel before they are taken off, so the seat's chip node is empty only after the
    // motion has run.
    host.advance(1.1);
    EXPECT_EQ(seat->m_pChips->getChildrenCount(), 0u);
}

// A face-up card or a reveal that comes before the deal made the pictures waits
// for them; one for a seat that was never dealt does nothing.
TEST_F(XitoPiecesTest, CardsPlacedBeforeTheDealLandWhenItDoes)
{
    XITO_McUser* own = XITO_McUser::create(0);
    XITO_McUser* other = XITO_McUser::create(1);
    XITO_McUser* late = XITO_McUser::create(4);
    for (XITO_McUser* s : {own, other, late})
        root->addChild(s);
    own->m_vCards = {24, 13};
    own->Start();
    other->Start();
    // A tenth of a second is enough for the first picture and too short for the second, so the
    // SetTay calls below arrive in the middle of the deal.
    host.advance(0.1);
    ASSERT_EQ(own->m_vCardSprites.size(), 1u);
    // The second argument tells the calls apart: 0 is the own choice, 1 lays a card face up in the
    // second place, and 2 reveals the hole card in the first. For other, 20 therefore ends at
    // index 1 as Card/KB.png and 17 at index 0 as Card/QT.png.
    own->SetTay(24, 0);
    other->SetTay(20, 1);
    other->SetTay(17, 2);
    late->SetTay(5, 2);
    late->SetTay(5, 1);
    late->SetTay(5, 0);
    EXPECT_TRUE(late->m_vCardSprites.empty());
    host.advance(1.0);
    ASSERT_EQ(own->m_vCardSprites.size(), 2u);
    // Showing 24 puts it in the second place and leaves 13 as the hole card in the first, while
    // m_vCards keeps the order of the deal.
    EXPECT_EQ(own->m_vCardSprites[0]->getImageName(), "Card/JT.png");
    EXPECT_EQ(own->m_vCardSprites[1]->getImageName(), "Card/AB.png");
    EXPECT_EQ(own->m_vCards, (std::vector<int32_t>{24, 13, -1, -1}));
    // The choice keeps the dealt places: hole card first, the face-up card one step on.
    const platform::Extent2 img = own->m_vCardSprites[0]->getImageSize();
    // The picture is scaled to a tenth of the visible height, and neighbours lie two thirds of the
    // scaled width apart. A picture of 100 by 140 on a height of 560 is scaled by 0.4 to a width
    // of 40, so the step is 26.7 and the hole card lies at about 93.
    const float deckStep = img.width * (host.host().getVisibleSize().height / 10 / img.height) / 1.5f;
    EXPECT_NEAR(own->m_vCardSprites[0]->getPosition().x, 3.5f * deckStep, 0.5f);
    EXPECT_NEAR(own->m_vCardSprites[1]->getPosition().x, 4.5f * deckStep, 0.5f);
    ASSERT_EQ(other->m_vCardSprites.size(), 2u);
    EXPECT_EQ(other->m_vCardSprites[0]->getImageName(), "Card/QT.png");
    EXPECT_EQ(other->m_vCardSprites[1]->getImageName(), "Card/KB.png");
    EXPECT_EQ(other->m_vCards[1], 20);
    EXPECT_EQ(other->m_pChoice1, nullptr) << "only the own seat offers a choice";

    // A foreign card in the own choice only closes it.
    XITO_McUser* again = XITO_McUser::create(0);
    root->addChild(again);
    again->m_vCards = {3, 4};
    again->Start();
    host.advance(1.1);
    ASSERT_NE(again->m_pChoice1, nullptr);
    again->SetTay(9, 0);
    EXPECT_FALSE(again->m_pLabelChoose->isVisible());
    EXPECT_EQ(again->m_vCardSprites[0]->getImageName(), "Card/0.png");
    // The fifth card lands 7.5 steps out, towards the table's middle.
    for (int v : {1, 2, 3})
        again->AddCard(v);
    host.advance(1.0);
    // A step is the card's width as the deck shows it, a tenth of the height tall, over 1.5.
    const platform::Extent2 fifth = again->m_vCardSprites[4]->getImageSize();
    const float step = fifth.width * (host.host().getVisibleSize().height / 10 / fifth.height) / 1.5f;
    // The first card lies at 3.5 steps and the fifth is four steps further on, which makes 7.5.
    EXPECT_NEAR(again->m_vCardSprites[4]->getPosition().x, 7.5f * step, 0.5f);
}

TEST_F(XitoPiecesTest, BuyInRangeAndTheAmountSent)
{
    // The range runs from 20 bets up to 200 bets or the own chips, whichever is less, and the
    // slider picks min + (max - min) * percent / 100. At a bet of 1000 with 150000 chips, 50
    // percent gives 20000 + 130000 / 2 = 85000. Chips below the minimum are offered whole, without
    // their fraction: 15000.9 at 30 percent still gives 15000.
    const struct {
        const char* why;
        int32_t bet;
        double chips;
        int percent;  // -1: untouched
        const char* min;
        const char* max;
        const char* value;
        double sent;
    } cases[] = {
        {"chips below 200 bets", 1000, 150000, -1, "20,000", "150,000", "150000", 150000},
        {"halfway", 1000, 150000, 50, "20,000", "150,000", "85000", 85000},
        {"rich player capped at 200 bets", 1000, 1e6, -1, "20,000", "200,000", "200000", 200000},
        {"no chips: the label still says 0", 1000, 0, -1, "20,000", "0", "0", 0},
        {"below the minimum the own chips stay", 1000, 15000.9, 30, "20,000", "15,000", "15000", 15000},
        {"a big table does not overflow", 20000000, 5e9, 100, "400,000,000", "4,000,000,000", "4000000000", 4e9},
        {"a wide range does not overflow", 20000000, 5e9, 50, "400,000,000", "4,000,000,000", "2200000000", 2.2e9},
    };
    XITO_Muavao* buyIn = XITO_Muavao::create();
    root->addChild(buyIn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // One popup serves all the cases, so the list is emptied to let the size check below count
        // this case's request alone.
        sent.clear();
        // With a bet of 20000000 the cap is 4000000000, above the 2147483647 that an int32_t
        // holds, so the amounts need a wider type than the bet itself.
        XITO_GameScene::config->bet = c.bet;
        GVariables::selfInfo->money = c.chips;
        buyIn->Show(4);
        EXPECT_TRUE(buyIn->isVisible());
        // Show puts the slider back to full, so a case with percent -1 sends its maximum.
        EXPECT_EQ(buyIn->m_pSlider->getPercent(), 100);
        if (c.percent >= 0)
            buyIn->onSlider(c.percent);
        EXPECT_EQ(buyIn->m_pLabelMin->getString(), c.min);
        EXPECT_EQ(buyIn->m_pLabelMax->getString(), c.max);
        EXPECT_EQ(buyIn->m_pLabelValue->getString(), c.value);
        ASSERT_TRUE(host.tap(buyIn->m_pBtnOk));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, "120");
        // The payload is the seat as an int followed by the amount as a double, and it has to be
        // read in that order.
        PayloadBuffer d(sent[0].data);
        EXPECT_EQ(d.readInt(), 4);
        EXPECT_EQ(d.readDouble(), c.sent);
        EXPECT_TRUE(buyIn->isVisible()) << "it waits for the server";
    }
    ASSERT_TRUE(host.tap(buyIn->m_pBtnCancel));
    EXPECT_FALSE(buyIn->isVisible());
}

TEST_F(XitoPiecesTest, SettingsAreCheckedBeforeTheyAreSent)
{
    XITO_Setting* settings = XITO_Setting::create();
    root->addChild(settings);
    settings->InitMinMax(1000, 50000);
    EXPECT_EQ(settings->m_pLabelRange->getString(), "Cược từ: 1,000 - 50,000");
    // m_pLabelRange shows the allowed range and also takes the refusals. A number out of range or
    // a time that is not allowed changes its text; input that is no plain number sends nothing and
    // leaves the text as it was. 9999999999 has the ten characters the field allows but is above
    // 2147483647, so it must count as too high rather than wrap round to some other number.
    const struct {
        const char* why;
        const char* bet;
        const char* timeKey;
        bool sent;
        const char* range;  // after OK
    } cases[] = {
        {"below the range", "500", "15", false, "Bạn chỉ được cược từ: 1,000 - 50,000"},
        {"above an int", "9999999999", "15", false, "Bạn chỉ được cược từ: 1,000 - 50,000"},
        {"not digits", "2e3", "15", false, "Cược từ: 1,000 - 50,000"},
        {"empty", "", "15", false, "Cược từ: 1,000 - 50,000"},
        {"a time outside the list", "2000", "120", false, "Thời gian mỗi lượt phải là 10, 15 hoặc 20 giây."},
        {"a good choice", "2000", "15", true, "Cược từ: 1,000 - 50,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        // Brings back the plain range text, since a refused case leaves its message in the label.
        settings->InitMinMax(1000, 50000);
        settings->setVisible(true);
        settings->m_pBetField->setString(c.bet);
        settings->m_pTimeList->onSelectedIdx(c.timeKey, true);
        ASSERT_TRUE(host.tap(settings->m_pBtnOk));
        EXPECT_EQ(settings->m_pLabelRange->getString(), c.range);
        EXPECT_EQ(settings->isVisible(), !c.sent);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0].command, "118");
            // The time comes first as a four-byte int with the high byte in front, then the bet in
            // the same form: 0x07D0 is 7 * 256 + 208 = 2000. Two zero bytes end the payload.
            EXPECT_EQ(sent[0].data, (PayloadBuffer::Bytes{0, 0, 0, 15, 0, 0, 0x07, 0xD0, 0, 0}));
        }
    }
    // The keyboard lifts the popup for the field and lets it down again.
    settings->setVisible(true);
    ASSERT_TRUE(host.attach(settings->m_pBetField));
    host.advance(0.3);
    // The field's position is counted inside the popup, so the two values add up to its height on
    // the screen, three quarters of the way up.
    EXPECT_NEAR(settings->getPosition().y + settings->m_pBetField->getPosition().y,
                host.host().getVisibleSize().height * 0.75f, 0.5f);
    host.detach();
    host.advance(0.3);
    EXPECT_EQ(settings->getPosition().y, 0);
    settings->m_pBetField->setString("12345678901");
    EXPECT_EQ(settings->m_pBetField->getString(), "1234567890") << "ten characters at most";
}

TEST_F(XitoPiecesTest, SummaryRowsAreRebuiltOnEveryFill)
{
    XITO_TongKet* summary = XITO_TongKet::create();
    root->addChild(summary);
    // A long name keeps at most 8 bytes and gets three dots: "Trần T" is 8 bytes because the ầ
    // takes three, and "Hoang Mi" is 8 plain letters and a space. Zero or more than zero is no
    // matter of digits alone: -0.0 is shown with a minus.
    const struct {
        const char* name;
        double money;
        const char* shownName;
        const char* shownMoney;
    } rows[] = {
        {"Hoang Minh1", 25000, "Hoang Mi...", "+25,000"},
        {"Lan", -3000, "Lan", "-3,000"},
        {"Trần Thị Bé", -0.0, "Trần T...", "-0"},
        {"Binh0123456", 1, "Binh0123...", "+1"},
        {"Cuong", -500, "Cuong", "-500"},
    };
    platform::CountedList<XITO_PlayerData> list;
    for (const auto& r : rows) {
        XITO_PlayerData* p = XITO_PlayerData::create();
        p->name = r.name;
        p->money = r.money;
        p->resultText = "Thua!";
        list.pushBack(p);
    }
    // Filled twice on purpose: rows left over from the first call would give 30 labels instead of
    // 15.
    summary->Init(list);
    summary->Init(list);
    EXPECT_FALSE(summary->isVisible());
    ASSERT_EQ(summary->getChildByTag(XITO_TongKet::kRowsTag)->getChildrenCount(), 15u) << "the old rows are gone";
    const auto& labels = summary->getChildByTag(XITO_TongKet::kRowsTag)->getChildren();
    const float h = host.host().getVisibleSize().height;
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        // A row is three labels in sequence, so row i has its name at 3 * i and its money at 3 * i
        // + 2; the last row uses 12 and 14.
        EXPECT_EQ(static_cast<platform::TextLabel*>(labels[3 * i])->getString(), rows[i].shownName);
        EXPECT_EQ(static_cast<platform::TextLabel*>(labels[3 * i + 2])->getString(), rows[i].shownMoney);
        // Rows go down by a twentieth of the height from 0.6, which puts row 4 at 0.6 - 0.2 = 0.4.
        EXPECT_NEAR(labels[3 * i]->getPosition().y, h * (0.6f - 0.05f * i), 0.5f);
    }
}
