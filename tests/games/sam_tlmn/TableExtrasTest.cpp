#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "games/sam_tlmn/SheddingFinishPopup.h"
#include "games/sam_tlmn/SheddingSetting.h"
#include "net/TourData.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "tests/games/sam_tlmn/ShedTable.h"
#include "ui/ChatToast.h"
#include "ui/Combobox.h"
#include "tests/support/HostileClocks.h"

using namespace shedtest;

namespace {

template <class Table>
using ExtrasTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(ExtrasTest, Tables, TableNames);

constexpr int kBob = 11;

std::vector<std::string> texts(platform::ViewElement* root)
{
    std::vector<std::string> out;
    for (platform::ViewElement* child : root->getChildren())
        if (auto* label = dynamic_cast<platform::TextLabel*>(child))
            out.push_back(label->getString());
    return out;
}

}  // namespace

TEST(ShedSettingBet, OnlyPlainDigitsCappedAtTheIntMaximum)
{
    const struct {
        const char* text;
        bool ok;
        int32_t bet;
    } cases[] = {
        {"0050", true, 50}, {"1000", true, 1000}, {"9999999999", true, 2147483647}, {"2147483648", true, 2147483647},
        {"1.000", false, 0}, {"-5", false, 0},  {" 5", false, 0},                    {"", false, 0},
        {"5a", false, 0},   {"٣", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        int32_t bet = -1;
        EXPECT_EQ(SheddingSetting<SamRules>::parseBet(c.text, bet), c.ok);
        if (c.ok) {
            EXPECT_EQ(bet, c.bet);
        }
    }
}

// The owner's settings: a refused bet keeps the popup open and sends nothing; a good one sends
// "105" as bet, turn time and a false flag; the server's "106" changes the bar and says so.
// A guest is told it is not the owner.
TYPED_TEST(ExtrasTest, SettingsGoToTheServerAndTheServersChangeIsShown)
{
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)})}),
        on("105", {send("106", join({i32(2500000), i32(20)}))}),
        on("guest", {waiting({entry("bob", kBob, 1002, 1, 0), entry("me", kMe, kOwnAccount, 1, 1)})}),
    }));
    auto* scene = this->scene;
    auto* bar = scene->getTopBar();
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });

    ASSERT_TRUE(this->test.tap(bar->getSettingButton()));
    ASSERT_TRUE(this->test.tap(bar->getMenuEntry(0)));
    auto* popup = this->test.template findByType<SheddingSetting<typename TypeParam::Rules>>();
    ASSERT_NE(popup, nullptr);
    this->test.advance(1);
    EXPECT_EQ(popup->getBetField()->getString(), "1000");
    popup->getBetField()->setString("1.000");
    ASSERT_TRUE(this->test.tap(popup->getOkButton()));
    this->test.frame();
    EXPECT_FALSE(popup->isClosed()) << "a refused bet says nothing and stays";

    popup->getCombobox()->onSelectedIdx("20", false);
    popup->getBetField()->setString("2500000");
    ASSERT_TRUE(this->test.tap(popup->getOkButton()));
    ASSERT_TRUE(this->waitSent("105"));
    EXPECT_EQ(this->peer.requests("105")[0].data,
              (platform::PayloadBuffer::Bytes{0x00, 0x26, 0x25, 0xA0, 0x00, 0x00, 0x00, 0x14, 0x00}));
    ASSERT_TRUE(this->test.pumpUntil([&] { return scene->getConfig().bet == 2500000; }));
    EXPECT_EQ(this->boxText(), "Cài đặt bài được thay đổi \nCược: 2.500.000 Chip\nThời gian: 20 Giây");
    EXPECT_EQ(bar->getSecondLine()->getString(), "Cược 2.500.000 Chip - Thời gian:20s");
    EXPECT_EQ(scene->getConfig().turnSeconds, 20);
    this->box()->onClose();

    this->server("guest", [&] { return scene->getPlayerList().at(0)->serverUserId == kBob; });
    this->test.frame();
    ASSERT_TRUE(this->test.tap(bar->getSettingButton()));
    ASSERT_TRUE(this->test.tap(bar->getMenuEntry(0)));
    EXPECT_EQ(this->boxText(), "Bạn không phải chủ bàn");
    EXPECT_EQ(this->sent("105"), 1u);
}

// The summary from the menu: nothing before a hand; after one, a row per player of the name
// cut to nine bytes, the result text and the money without a plus.
TYPED_TEST(ExtrasTest, TheSummaryListsTheLastHand)
{
    using Table = TypeParam;
    const std::string longName = "Nguyễn Văn";  // "Nguyễn" is 8 bytes; the space makes 9
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry(longName, kBob, 1002, 1, 1)})}),
        on("deal", {deal<Table>(kMe, plainHand<Table>())}),
        on("end", {result<Table>({{"me", 13000}, {longName, -13000}})}),
    }));
    auto* scene = this->scene;
    auto* bar = scene->getTopBar();
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });
    ASSERT_TRUE(this->test.tap(bar->getSettingButton()));
    ASSERT_TRUE(this->test.tap(bar->getMenuEntry(2)));
    EXPECT_EQ(this->boxText(), "Chưa có thông tin ván đánh");
    this->box()->onClose();

    this->server("deal", [&] { return scene->isPlaying(); });
    this->test.advance(Table::kDeal + 0.1);
    this->server("end", [&] { return scene->isShowingResult(); });
    this->test.advance(4.1);
    auto* summary = this->test.template findByType<SheddingFinishPopup<typename Table::Rules>>();
    ASSERT_NE(summary, nullptr);
    const auto& rows = summary->getList()->getInnerContainer()->getChildren();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"Nhất", "me", "13.000"}));
    EXPECT_EQ(texts(rows[1]), (std::vector<std::string>{"Thua", "Nguyễn ", "-13.000"}));
    this->test.press(summary->getCloseButton()->getWorldCenter());
    EXPECT_FALSE(summary->isClosed()) << "the close button acts when the touch ends on it";
    this->test.release(summary->getCloseButton()->getWorldCenter());
    EXPECT_TRUE(summary->isClosed());
}

// A chat line is an announcement toast only when the server's name for the sender has " Thống";
// a name the sender wrote in its own data never makes one. Otherwise the line is the sender's
// bubble. Either way it enters the history as "[name]:text", the name cut to 12 bytes.
TYPED_TEST(ExtrasTest, ChatAnnouncementsGoByTheServersNameForTheSender)
{
    const struct {
        const char* serverName;  // empty: the server gives no name
        const char* ownName;     // what the sender put in its data
        bool announcement;
        const char* line;
    } cases[] = {
        {"Hệ Thống", "bob", true, "[Hệ Thống]:Bảo trì lúc 2h"},
        {"HệThống", "HệThống", false, "[HệThống]:Bảo trì lúc 2h"},
        {"Người Thống Nhất", "x", true, "[Người Th]:Bảo trì lúc 2h"},
        {"", "Hệ Thống", false, "[Hệ Thống]:Bảo trì lúc 2h"},
    };
    std::vector<std::string> rules = {on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)})})};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string sender = std::string(R"("sender":{"id":11,"name":")") + cases[i].serverName + R"("},)";
        rules.push_back(on("say" + std::to_string(i),
                           {R"({"frame":{"k":"publicMsg","room":1,)" + sender + R"("message":"Bảo trì lúc 2h","data":{"userName":")" +
                            cases[i].ownName + R"("}}})"}));
    }
    this->open(join(rules));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.serverName);
        const int toasts = scene->getToastCount();
        this->server("say" + std::to_string(i), [&] { return scene->getChatHistory().size() == i + 1; });
        EXPECT_EQ(scene->getChatHistory().back(), c.line);
        EXPECT_EQ(scene->getToastCount(), toasts + (c.announcement ? 1 : 0));
    }
}

// The history keeps its last lines: 50 at the Sâm table, every line (up to 1000) at Tiến lên.
TYPED_TEST(ExtrasTest, ChatHistoryDropsTheOldestPastItsLimit)
{
    this->open(on("go", {R"({"join":"ban7"})", waiting({entry("me", kMe, kOwnAccount, 1, 0)})}));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 1; });
    for (int i = 1; i <= 51; ++i)
        Singleton<SFSConnection>::getInstance()->sendMsg("line " + std::to_string(i));
    ASSERT_TRUE(this->test.pumpUntil([&] { const auto& h = scene->getChatHistory();
        return !h.empty() && h.back() == "[me]:line 51"; }));
    const auto& history = scene->getChatHistory();
    EXPECT_EQ(history.size(), TypeParam::kSam ? 50u : 51u);
    EXPECT_EQ(history.front(), TypeParam::kSam ? "[me]:line 2" : "[me]:line 1");
}

// Toasts stack upwards by how many are on screen, and free their place when they go.
TYPED_TEST(ExtrasTest, ToastsStackAndFreeTheirPlace)
{
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0)})}),
        on("bad", {send("error_rs", join({flag(true), txt("121"), txt("một")})),
                   send("error_rs", join({flag(true), txt("123"), txt("hai")}))}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 1; });
    this->server("bad", [&] { return scene->getToastCount() == 2; });
    const auto toasts = this->test.template findAllOfType<ChatToast>();
    ASSERT_EQ(toasts.size(), 2u);
    const float h = platform::ScreenHost::instance().getVisibleSize().height;
    EXPECT_FLOAT_EQ(toasts[0]->getPosition().y, 5 * h / 20);
    EXPECT_FLOAT_EQ(toasts[1]->getPosition().y, 7 * h / 20);
    this->test.advance(ChatToast::kLifetime + 0.5);
    EXPECT_EQ(scene->getToastCount(), 0);
    EXPECT_TRUE(this->test.template findAllOfType<ChatToast>().empty());
}

// In the tournament zone the table asks for the clock; it counts a second at a time and, on a
// fractional count too, ends at zero: the clock stops itself and the table says the
// tournament is over.
TYPED_TEST(ExtrasTest, TheTournamentClockRunsToItsEnd)
{
    GVariables::m_iCurrentZone = 3;
    this->open(join({
        on("timetour", {send("timetour_rs", join({i32(1), dbl(2.5)}))}),
    }));
    auto* scene = this->scene;
    ASSERT_TRUE(this->waitSent("timetour"));
    ASSERT_TRUE(this->test.pumpUntil([&] { return scene->getTourLabel() != nullptr; }));
    this->test.advance(1.01);
    EXPECT_EQ(scene->getTourLabel()->getString(), "00:00:01");
    EXPECT_EQ(this->box(), nullptr);
    this->test.advance(2);
    EXPECT_EQ(scene->getTourLabel()->getString(), "00:00:00");
    EXPECT_EQ(this->boxText(), "Giải đấu đã kết thúc!");
    EXPECT_EQ(GVariables::tourStatus, -1);
    const double left = GVariables::timeTour;
    EXPECT_LE(left, 0);
    this->test.advance(3);
    EXPECT_EQ(GVariables::timeTour, left) << "the clock stopped itself";
    EXPECT_EQ(this->test.template findAllOfType<AlertPopup>().size(), 1u);

    // A time no clock can show stops the running clock and shows none; the tournament goes on.
    const auto tour = [](double seconds) {
        TourData* t = TourData::create();
        t->status = 1;
        t->secondsLeft = seconds;
        platform::NoticeBoard::instance().post("timetour_rs", t);
    };
    for (const HostileClock& c : hostileClocks()) {
        SCOPED_TRACE(c.why);
        tour(3725);
        ASSERT_NE(scene->getTourLabel(), nullptr);
        const double before = GVariables::timeTour;
        tour(c.seconds);
        this->test.advance(2.02);
        EXPECT_EQ(scene->getTourLabel() != nullptr, c.counts);
        EXPECT_EQ(scene->getMotionByTag(scene->kTourMotionTag) != nullptr, c.counts);
        EXPECT_EQ(GVariables::tourStatus, 1);
        EXPECT_EQ(this->test.template findAllOfType<AlertPopup>().size(), 1u) << "the tournament has not ended";
        if (c.counts) {
            EXPECT_EQ(scene->getTourLabel()->getString(), "2777:46:38");
        } else {
            EXPECT_EQ(GVariables::timeTour, before) << "the refused time is not kept, and nothing counts";
        }
    }
}
