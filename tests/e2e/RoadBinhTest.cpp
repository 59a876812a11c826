#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_GameScene.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_UserLayout.h"
#include "platform/view/BitmapText.h"
#include "platform/view/Picture.h"
#include "tests/e2e/RoadFixture.h"
#include "ui/OVFinishPopup.h"
#include "ui/TALA_SettingMenu.h"

namespace {

using roadtest::RoadTest;

// The deal of road_binh.json, and the order the taps below leave it in: the middle and the
// back rows' 8 and 9 traded for the front's 2 and 3, then the two rows swapped.
const std::vector<int> kDealt = {51, 2, 7, 9, 14, 19, 24, 31, 36, 40, 45, 47, 3};
const std::vector<int> kArranged = {51, 24, 31, 36, 40, 45, 47, 3, 9, 14, 19, 2, 7};

class BinhRoadTest : public RoadTest {
protected:

    BINH_GameScene* table() const { return test.findByType<BINH_GameScene>(); }
    std::vector<int> handIds() const
    {
        std::vector<int> ids;
        for (BINH_Card* card : table()->ownHand())
            ids.push_back(card->id);
        return ids;
    }
    void tapSlot(int slot) { test.tapAt(table()->ownHand().at(static_cast<size_t>(slot))->getWorldCenter()); }
    // The pictures of the table's card layer with this name, in the order they were added.
    std::vector<std::string> pictures(const std::string& name) const
    {
        std::vector<std::string> out;
        for (platform::ViewElement* e : table()->cardLayer()->getChildren())
            if (auto* p = dynamic_cast<platform::Picture*>(e); p && e->getName() == name)
                out.push_back(p->getImageName());
        return out;
    }
    std::string seatText(size_t index, const std::string& label) const
    {
        auto* text = dynamic_cast<platform::TextLabel*>(table()->seats().at(index)->getChildByName(label));
        return text ? text->getString() : "?";
    }
    std::string money(int position) const
    {
        auto* label = dynamic_cast<platform::BitmapText*>(table()->getChildByName("money" + std::to_string(position)));
        return label ? label->getString() : "";
    }
    size_t publicLines(const std::string& text)
    {
        size_t n = 0;
        for (const auto& r : peers.game().requests())
            n += r.kind == "publicMsg" && r.message == text;
        return n;
    }
    static platform::PayloadBuffer::Bytes done(const std::vector<int>& ids)
    {
        platform::PayloadBuffer b;
        b.writeBool(true);
        for (int id : ids)
            b.writeShort(static_cast<int16_t>(id));
        return platform::PayloadBuffer::Bytes(b.data(), b.data() + b.length());
    }
};

}  // namespace

// Start, sign in, Mậu binh, the first zone, the first free table; one hand arranged by taps,
// sent with "Xếp xong", its results opened row by row on the virtual clock and summed up; a
// leave asked for during the hand, which the next table state carries out.
TEST_F(BinhRoadTest, FromStartToAMauBinhHandAndBackToTheLobby)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnBinh", "BINH", "BinhLobby", "BinhTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneBinh));

    // The table as the join left it: the own player hosts seat 0, bob faces it.
    ASSERT_NE(table(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table()->seats().size() == 2 && table()->maxBet() == 50000; })) << boxTexts();
    EXPECT_EQ(GVariables::m_sCurrentTable, "ban1");
    EXPECT_EQ(table()->titleLabel()->getString(), "TS - P.1 - Bàn 1");
    EXPECT_EQ(table()->infoLabel()->getString(), "Cược:1.000 - Tg:60s");
    EXPECT_FALSE(table()->isViewer());
    EXPECT_TRUE(table()->isHost());
    EXPECT_EQ(seatText(0, "name"), "Lan");
    EXPECT_EQ(seatText(0, "chips"), "150.000");
    EXPECT_EQ(seatText(1, "name"), "bob");
    EXPECT_EQ(seatText(1, "chips"), "500.000");
    EXPECT_EQ(table()->players()[1]->position, 2) << "the one opponent sits at the top";
    ASSERT_TRUE(table()->button("start")->isVisibleInTree());
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The deal.
    ASSERT_TRUE(test.tap(table()->button("start")));
    ASSERT_TRUE(pumpUntil([&] { return table()->isPlaying(); })) << boxTexts();
    ASSERT_EQ(sent("120").size(), 1u);
    EXPECT_FALSE(sent("120")[0].hasData);
    test.advance(2.5);  // the cards' flight and the own rows' zoom
    ASSERT_EQ(handIds(), kDealt);
    EXPECT_TRUE(table()->canArrange());
    for (const char* name : {"done", "sort", "swap"})
        EXPECT_TRUE(table()->button(name)->isVisibleInTree()) << name;
    EXPECT_FALSE(table()->button("declare")->isVisibleInTree()) << "no declaring in the first zone";
    EXPECT_FALSE(table()->button("start")->isVisibleInTree());

    // A leave asked for during the hand: the room hears it, the table stays.
    auto* menu = test.findByType<TALA_SettingMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(test.tap(menu->getSettingButton()));
    ASSERT_TRUE(test.tap(menu->getEntry(3)));
    EXPECT_TRUE(table()->leavesAfterHand());
    ASSERT_TRUE(pumpUntil([&] { return !table()->chatHistory().empty(); })) << boxTexts();
    EXPECT_EQ(table()->chatHistory().back(), "[Lan]:Hết ván xin thôi!");
    EXPECT_NE(table()->cardLayer()->getChildByName("chatBubble"), nullptr) << "the bubble finds the own seat by name";
    EXPECT_EQ(publicLines("Hết ván xin thôi!"), 1u);

    // The arrangement: two tap-then-tap swaps and "Đổi chi".
    tapSlot(1);
    tapSlot(6);
    test.advance(0.2);
    tapSlot(2);
    tapSlot(7);
    test.advance(0.2);
    ASSERT_TRUE(test.tap(table()->button("swap")));
    test.advance(0.2);
    ASSERT_EQ(handIds(), kArranged);
    EXPECT_EQ(pictures("bfTypeHand1"), std::vector<std::string>{"bao_mauthau.png"});
    EXPECT_EQ(pictures("bfTypeHand2"), std::vector<std::string>{"bao_dach.png"});
    EXPECT_EQ(pictures("bfTypeHand3"), std::vector<std::string>{"bao_sanh.png"});

    // "Xếp xong": the peer answers an arrangement it received byte for byte with both players
    // done, the money and the rows of both hands.
    ASSERT_TRUE(test.tap(table()->button("done")));
    EXPECT_FALSE(table()->canArrange()) << "nothing moves while the server decides";
    ASSERT_TRUE(pumpUntil([&] { return table()->finishData().size() == 2 && table()->ownHand().empty(); }))
        << boxTexts();
    ASSERT_EQ(sent("128").size(), 1u);
    EXPECT_EQ(sent("128")[0].data, done(kArranged));
    EXPECT_TRUE(sent("126").empty()) << "a plain hand claims nothing";
    EXPECT_EQ(table()->cardLayer()->getChildrenCount(), 26u) << "both hands laid out small";
    for (const char* name : {"done", "sort", "swap", "redo"})
        EXPECT_FALSE(table()->button(name)->isVisibleInTree()) << name;

    // The results on the virtual clock: a row of each hand every five seconds with the own
    // result against bob's, then the money, then the summary.
    const struct {
        double wait;
        int row;
        std::vector<std::string> types;  // own row, bob's row
        const char* chi;
    } rows[] = {
        {1.1, 1, {"bao_mauthau.png", "bao_mauthau.png"}, "thang.png"},
        {5.0, 2, {"bao_dach.png", "bao_dach.png"}, "thang.png"},
        {5.0, 3, {"bao_sanh.png", "bao_thung.png"}, "thua.png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const std::string row = std::to_string(r.row);
        EXPECT_TRUE(pictures("handType" + row).empty());
        test.advance(r.wait);
        EXPECT_EQ(pictures("handType" + row), r.types);
        EXPECT_EQ(pictures("chiResult" + row), std::vector<std::string>{r.chi});
    }
    EXPECT_EQ(money(0), "");
    test.advance(3.2);  // 14.3 s
    EXPECT_EQ(money(0), "+1.000");
    EXPECT_EQ(money(2), "-1.000");
    test.advance(5.0);  // 19.3 s
    auto* summary = test.findByType<OVFinishPopup>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisibleInTree());
    ASSERT_EQ(summary->getRows().size(), 2u);
    EXPECT_NE(test.findByText("Thắng 1 chi"), nullptr);
    EXPECT_NE(test.findByText("Thua 1 chi"), nullptr);
    EXPECT_NE(test.findByText("-1.000"), nullptr);
    EXPECT_EQ(scene(), kSceneBinh) << "the leave waits for the next table state";
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The server's next table state takes the leaving player back to the lobby's room; the
    // table itself sends nothing for it.
    const size_t joins = sent("client_joinroom").size();
    const size_t before = peers.game().requests().size();
    Singleton<SFSConnection>::getInstance()->sendRequest("s100");  // the server's clock
    ASSERT_TRUE(reach(kSceneLobby)) << boxTexts();
    ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
    const std::vector<peer::PeerRequest> heard = peers.game().requests();
    for (size_t i = before; i < heard.size(); ++i) {
        const peer::PeerRequest& r = heard[i];
        EXPECT_TRUE(r.command == "s100" || r.command == "client_joinroom" || r.command == "info_player" ||
                    r.kind == "ping")
            << r.kind << " " << r.command;
    }
}
