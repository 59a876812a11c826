/*
 * Drives the declaration popup and the settings popup through simulated taps and checks the
 * requests that leave the table. The fixture opens a popup on the scene and lets 0.4 s pass before
 * a test touches it. Requests collect in sent, which the loops clear for each case so that an
 * earlier request can't be counted again. Request 131 carries a declared hand and 110 the
 * settings; both are read back in wire order. Refused settings leave the popup open, so those
 * cases close it themselves before the loop goes on.
 */
#include <gtest/gtest.h>

#include "games/binh/BINH_BaoMauBinhLayer.h"
#include "games/binh/BINH_ItemBaoMB.h"
#include "games/binh/BINH_SettingLayer.h"
#include "platform/input/InputRouter.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextInput.h"
#include "platform/view/TickBox.h"
#include "tests/games/binh/BinhTable.h"
#include "ui/AlertPopup.h"

using namespace binh_test;

namespace {

struct Config {
    int32_t bet;
    int32_t seconds;
    bool countAces;
    bool extraFlag;
    std::string password;
};

// The braces matter: a braced initializer runs its reads from left to right, while function
// arguments would leave the order open and could mix up the fields. failed() is asked after the
// last read, so it covers all five.
Config readConfig(const Sent& s)
{
    platform::PayloadBuffer b(s.data);
    Config c{b.readInt(), b.readInt(), b.readBool(), b.readBool(), b.readText()};
    EXPECT_FALSE(b.failed());
    return c;
}

}  // namespace

class BinhPopupTest : public BinhTableTest {
public:
    // The popup is returned only after 0.4 s of test time, because taps follow at once. After a
    // close, tests look it up again by type instead of using this pointer, which may no longer be
    // valid.
    BINH_BaoMauBinhLayer* openDeclaration(std::vector<int> ids)
    {
        auto* popup = new BINH_BaoMauBinhLayer(std::move(ids));
        popup->onOpen();
        scene()->addChild(popup, 200);
        test.advance(0.4);
        return popup;
    }
    // Returns void because the ASSERT macros need it. They leave only this function, so the caller
    // goes on after a failed tap. A code without a row is passed over silently.
    void tick(BINH_BaoMauBinhLayer* popup, int code)
    {
        const auto& rows = popup->getItems();
        for (size_t i = 0; i < rows.size(); ++i) {
            BINH_ItemBaoMB* row = rows[i];
            if (row->getCode() == code) {
                auto* list = test.findByType<platform::ScrollPane>();
                ASSERT_NE(list, nullptr);
                // Rows with index 0 to 4 are tapped from the top of the list, the others from the
                // bottom. The jump is made for each tick, since the one before may have left the
                // list at the other end.
                if (i < 5)
                    list->jumpToTop();
                else
                    list->jumpToBottom();  // the lower rows scroll into view
                ASSERT_TRUE(test.tap(row->getTickBox())) << code;
            }
        }
    }
    // The fields are set before onOpen so that the popup opens on the table's state: with 30
    // seconds the 30 box is already selected, with 45 it is not.
    BINH_SettingLayer* openSettings(int32_t seconds, double minBet, double maxBet, bool aces = false)
    {
        auto* popup = new BINH_SettingLayer();
        popup->m_iTime = seconds;
        popup->m_iBet = 5000;
        popup->m_bCountAces = aces;
        popup->m_dMinBet = minBet;
        popup->m_dMaxBet = maxBet;
        // Digits only, since a letter would get the settings refused and the bet cases would then
        // fail on the password.
        popup->m_sPassword = "12";
        popup->onOpen();
        scene()->addChild(popup, 200);
        test.advance(0.4);
        return popup;
    }
};

// The choice is kept apart from the boxes. Ticking 33, then 31 leaves only 31 ticked and sends 31;
// tapping 35 twice leaves no box ticked, yet 35 is still sent. Without cards, OK sends nothing
// even with a row ticked.
TEST_F(BinhPopupTest, DeclarationSendsTheLastTickedCode)
{
    const std::vector<int> ids = ints(plainHand());
    const struct {
        const char* why;
        std::vector<int> ticks;
        std::vector<int> ids;
        int sent;  // 0: nothing
        // Code of the one row still selected before OK, or -1 when no box may be.
        int ticked;
    } cases[] = {
        {"nothing ticked", {}, ids, 0, -1},
        {"Sáu Đôi, then Ba Sảnh", {33, 31}, ids, 31, 31},
        {"unticking keeps the choice", {35, 35}, ids, 35, -1},
        {"no cards to claim with", {37}, {}, 0, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        BINH_BaoMauBinhLayer* popup = openDeclaration(c.ids);
        for (int code : c.ticks)
            tick(popup, code);
        for (BINH_ItemBaoMB* row : popup->getItems())
            EXPECT_EQ(row->getTickBox()->isSelected(), row->getCode() == c.ticked) << row->getCode();
        ASSERT_TRUE(test.tap(popup->getOkButton()));
        const auto claims = sentAs("131");
        if (c.sent == 0) {
            EXPECT_TRUE(claims.empty());
        } else {
            ASSERT_EQ(claims.size(), 1u);
            // The claim is a two-byte code followed by the card ids, so ids(2) starts behind the
            // code.
            platform::PayloadBuffer b(claims[0].data);
            EXPECT_EQ(b.readShort(), c.sent);
            EXPECT_EQ(claims[0].ids(2), c.ids);
        }
        test.frame();
        EXPECT_EQ(test.findByType<BINH_BaoMauBinhLayer>(), nullptr) << "OK always closes";
    }
}

// Each of three notices arrives while a popup with a ticked row is open. The popup must go, the
// scene's own pointer to it must be null, and the ticked 33 must not be sent.
TEST_F(BinhPopupTest, DeclarationGoesWithTheHand)
{
    GVariables::m_iCurrentZone = 2;
    const std::vector<std::function<void(BinhPopupTest&)>> ends = {
        [](BinhPopupTest&) { deliverEmpty("132"); },
        [](BinhPopupTest&) { deliver("134", end134({{kOwn, ints(plainHand()), 2}, {kLan, ints(plainHand()), 2}})); },
        [](BinhPopupTest&) { deliver("100", table100({{kOwn, 0}, {kLan, 1}})); },
    };
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        sent.clear();
        seatAndDeal();
        // Opened with the table's button, so that the scene's handling of its own popup is tested;
        // openDeclaration merely adds a child.
        ASSERT_TRUE(press("declare"));
        test.advance(0.4);
        BINH_BaoMauBinhLayer* popup = test.findByType<BINH_BaoMauBinhLayer>();
        ASSERT_NE(popup, nullptr);
        tick(popup, 33);
        ends[i](*this);
        test.frame();
        EXPECT_EQ(test.findByType<BINH_BaoMauBinhLayer>(), nullptr);
        EXPECT_EQ(scene()->declarationPopup(), nullptr);
        EXPECT_TRUE(sentAs("131").empty()) << "no stale claim reaches the next hand";
    }
}

// Text that is no number is refused. A number is clamped to the range, so 500 goes out as 1000 and
// 90000 as 50000. With both limits at -1 the clamp turns each bet into -1, and 0012 is read as 12.
TEST_F(BinhPopupTest, SettingsOkChecksAndClampsTheBet)
{
    const struct {
        const char* bet;
        // Doubles can hold limits beyond 32 bits: with a maximum of 3e10, 9999999999 passes the
        // range but must still be cut to 2147483647 to fit the payload.
        double min, max;
        const char* refusal;  // none: sent
        int32_t sent;
    } cases[] = {
        {"", 1000, 50000, "Mức cược phải là số, mời nhập lại!", 0},
        {"abc", 1000, 50000, "Mức cược phải là số, mời nhập lại!", 0},
        {"500", 1000, 50000, nullptr, 1000},
        {"90000", 1000, 50000, nullptr, 50000},
        {"0012", 10, 50000, nullptr, 12},
        {"9999999999", 1000, 50000, nullptr, 50000},
        {"9999999999", 1000, 3e10, nullptr, 2147483647},
        {"500", -1, -1, nullptr, -1},  // the range not known yet: the server's own rule
        {"0", -1, -1, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bet) + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        sent.clear();
        BINH_SettingLayer* popup = openSettings(60, c.min, c.max);
        popup->m_pBetInput->setString(c.bet);
        ASSERT_TRUE(test.tap(popup->m_pBtnOk));
        test.frame();
        if (c.refusal) {
            EXPECT_TRUE(sentAs("110").empty());
            ASSERT_NE(test.findByType<AlertPopup>(), nullptr);
            EXPECT_EQ(test.findByType<AlertPopup>()->getMessage(), c.refusal);
            EXPECT_NE(test.findByType<BINH_SettingLayer>(), nullptr) << "stays open";
            // Closed by hand, or the next case could find this old popup instead of its own.
            test.findByType<BINH_SettingLayer>()->onClose();
            test.frame();
            continue;
        }
        ASSERT_EQ(sentAs("110").size(), 1u);
        EXPECT_EQ(readConfig(sentAs("110")[0]).bet, c.sent);
        EXPECT_EQ(test.findByType<BINH_SettingLayer>(), nullptr);
    }
}

// The time boxes exclude each other, but unticking one does not bring back the table's time:
// starting from 30, two taps on 60 still send 60. A time that matches no box, such as 45, goes out
// unchanged.
TEST_F(BinhPopupTest, SettingsPasswordTimeAndAces)
{
    const struct {
        const char* why;
        int32_t tableSeconds;
        std::vector<const char*> ticks;  // "tick30", "tick60", "tick90", "tickAces"
        const char* password;
        bool refused;
        // Not compared in the refused case, which moves on before any payload is read.
        int32_t seconds;
        bool aces;
    } cases[] = {
        {"an empty password", 60, {}, "", false, 60, false},
        {"a password with a letter", 60, {}, "12a4", true, 0, false},
        {"60 after 90", 30, {"tick90", "tick60"}, "1234", false, 60, false},
        {"unticking keeps the time", 30, {"tick60", "tick60"}, "", false, 60, false},
        {"a table time of its own", 45, {}, "", false, 45, false},
        {"aces toggled", 60, {"tickAces"}, "", false, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        BINH_SettingLayer* popup = openSettings(c.tableSeconds, 1000, 50000);
        EXPECT_EQ(popup->m_pTick30->isSelected(), c.tableSeconds == 30);
        for (const char* name : c.ticks)
            ASSERT_TRUE(test.tap(popup->getContent()->getChildByName(name))) << name;
        // The case is found by its text, so this string and the one in the table must stay equal.
        if (std::string(c.why) == "60 after 90") {
            EXPECT_TRUE(popup->m_pTick60->isSelected());
            EXPECT_FALSE(popup->m_pTick90->isSelected());
            EXPECT_FALSE(popup->m_pTick30->isSelected());
        }
        popup->m_pPasswordInput->setString(c.password);
        ASSERT_TRUE(test.tap(popup->m_pBtnOk));
        test.frame();
        if (c.refused) {
            EXPECT_TRUE(sentAs("110").empty());
            ASSERT_NE(test.findByType<AlertPopup>(), nullptr);
            EXPECT_EQ(test.findByType<AlertPopup>()->getMessage(), "Mật khẩu phải là số, mời nhập lại!");
            test.findByType<BINH_SettingLayer>()->onClose();
            test.frame();
            continue;
        }
        ASSERT_EQ(sentAs("110").size(), 1u);
        const Config sentConfig = readConfig(sentAs("110")[0]);
        EXPECT_EQ(sentConfig.seconds, c.seconds);
        EXPECT_EQ(sentConfig.countAces, c.aces);
        EXPECT_FALSE(sentConfig.extraFlag);
        EXPECT_EQ(sentConfig.password, c.password);
        // An accepted password also replaces the shared one used for joining rooms. The empty
        // password counts too: the case after "1234" expects the stored value to be empty again.
        EXPECT_EQ(GVariables::m_sPassJoinRoom, c.password);
    }
}

TEST_F(BinhPopupTest, SettingsKeyboardAndCloseOnRelease)
{
    BINH_SettingLayer* popup = openSettings(60, 1000, 50000);
    // Ten digits allow values above the 32-bit range, which is why the bet has to be clamped
    // before it is sent.
    EXPECT_EQ(popup->m_pBetInput->getMaxLength(), 10u);
    EXPECT_EQ(popup->m_pPasswordInput->getMaxLength(), 4u);
    const float home = popup->getContent()->getPosition().y;
    ASSERT_TRUE(test.attach(popup->m_pPasswordInput));
    test.advance(0.3);
    // Neither button can be used while the keyboard is up; OK must work again once it is gone.
    EXPECT_FALSE(popup->m_pBtnOk->isEnabled());
    EXPECT_FALSE(popup->m_pBtnClose->isEnabled());
    // The content moves up by a third of 640, about 213.3, and has to return to its starting
    // height after the detach.
    EXPECT_NEAR(popup->getContent()->getPosition().y, home + 640.0f / 3, 0.5);
    test.detach();
    test.advance(0.3);
    EXPECT_TRUE(popup->m_pBtnOk->isEnabled());
    EXPECT_NEAR(popup->getContent()->getPosition().y, home, 0.5);

    // The close button acts when the touch ends on it.
    test.press(popup->m_pBtnClose->getWorldCenter());
    test.release({0, 0});
    test.frame();
    EXPECT_NE(test.findByType<BINH_SettingLayer>(), nullptr) << "a touch that left the button does nothing";
    ASSERT_TRUE(test.tap(popup->m_pBtnClose));
    test.frame();
    EXPECT_EQ(test.findByType<BINH_SettingLayer>(), nullptr);
    EXPECT_TRUE(sentAs("110").empty());
}
