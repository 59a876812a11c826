/*
 * Drives the chess dialogs, toasts and player panel through simulated touches and checks what they
 * show, report and send. The ChessPopups fixture hosts each popup on a sheet and records outgoing
 * requests in sent, while Reports records the delegate calls. A typical test creates a popup, sets
 * its delegate, opens it, taps a button and then compares both records. A closed popup leaves its
 * parent at once but can be read until the next host.frame(), so the checks on it come before that
 * call. The last tests cover experience stars and clock texts, which need no popup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "games/chess/CT_AlertPopup.h"
#include "games/chess/CT_ItemListInvite.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessLayerSetting.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessListInviteLayer.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "games/chess/ChessToast.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/ItemTongKet.h"
#include "net/SFSConnection.h"
#include "platform/room/ParamObject.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/ImageWidget.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/view/TickBox.h"
#include "tests/games/chess/ChessSceneTesting.h"

using platform::testing::TestHost;
using Bytes = platform::PayloadBuffer::Bytes;

namespace {

// hasData tells a request without a data buffer from one whose buffer is empty; both would leave
// data empty.
struct Sent {
    std::string command;
    bool hasData;
    Bytes data;
};

// A sheet hosting chess popups the way the tables do, with every request caught.
class ChessPopups : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.runScreen(parent = platform::Sheet::create());
        // The tap is static and its lambda holds this fixture's address, so TearDown() has to
        // remove it before the fixture is destroyed. A later request would otherwise write into a
        // dead object.
        SFSConnection::setRequestTap([this](const std::string& command, const platform::ParamObject::Ptr& params) {
            auto data = params ? params->getBuffer(platform::ParamObject::kData) : nullptr;
            sent.push_back({command, data != nullptr, data ? data->bytes() : Bytes{}});
        });
    }
    void TearDown() override { SFSConnection::setRequestTap(nullptr); }

    // Adds the popup before calling onOpen(), then lets half a second pass before the test touches
    // its buttons. It returns the popup under its own type, so a test can reach its getters.
    template <class Popup>
    Popup* open(Popup* popup)
    {
        parent->addChild(popup, 10);
        popup->onOpen();
        host.advance(0.5);
        return popup;
    }
    // Builds the expected bytes with the same PayloadBuffer the app uses, so the tests fix the
    // values and their order but not the byte layout.
    static Bytes intBytes(int32_t v)
    {
        platform::PayloadBuffer b;
        b.writeInt(v);
        return b.bytes();
    }

    TestHost host;
    platform::Sheet* parent = nullptr;
    std::vector<Sent> sent;
};

// One object serves the delegates of three popup kinds. The calls are kept in lists and a counter,
// so a missing, doubled or wrong report shows up.
struct Reports : CT_AlertPopupDelegate, CT_XinThuaItemDelegate, LayerTongKetDelegate {
    void onAlertPopupDelegate(int target) override { targets.push_back(target); }
    void onXinThuaItemLayerIdx(int answer) override { answers.push_back(answer); }
    void onSelectedCloseTK() override { ++closed; }
    std::vector<int> targets;
    std::vector<int> answers;
    int closed = 0;
};

}  // namespace

// The message decides the behaviour: a lost connection reports 1 from either button, leaving
// reports 6 on confirm alone, and "kick" is replaced by a question. The second argument of
// create() is the user id to send in the kick case, here 2.
TEST_F(ChessPopups, TheMessageBoxReportsBySceneAndTheKickBoxSendsItself)
{
    const struct {
        const char* why;
        const char* message;
        int32_t kind;
        bool ok;
        std::vector<int> reported;
        bool kicks;
    } cases[] = {
        {"lost connection, confirm", "Bạn bị mất kết nối.", 2, true, {1}, false},
        {"lost connection, close", "Bạn bị mất kết nối.", 2, false, {1}, false},
        {"leave, confirm", "Bạn có chắc muốn thoát khỏi bàn chơi", 1, true, {6}, false},
        {"leave, close", "Bạn có chắc muốn thoát khỏi bàn chơi", 1, false, {}, false},
        {"kick user 2, confirm", "kick", 2, true, {}, true},
        {"kick user 2, close", "kick", 2, false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        Reports reports;
        CT_AlertPopup* box = CT_AlertPopup::create(c.message, c.kind);
        // The kick box gets no delegate, so its request has to come from the box itself.
        if (std::string(c.message) != "kick")
            box->setSelectedItemLayer(&reports);
        open(box);
        EXPECT_EQ(box->getMessageLabel()->getString(),
                  std::string(c.message) == "kick" ? "Bạn có chắc muốn kick người chơi" : c.message);
        ASSERT_TRUE(host.tap(c.ok ? box->getOkButton() : box->getCloseButton()));
        EXPECT_EQ(reports.targets, c.reported);
        ASSERT_EQ(sent.size(), c.kicks ? 1u : 0u);
        if (c.kicks) {
            EXPECT_EQ(sent[0].command, "KICK_PLAYER");
            EXPECT_EQ(sent[0].data, intBytes(2));
        }
        EXPECT_EQ(box->getParent(), nullptr) << "a closed box leaves its host";
        EXPECT_TRUE(parent->getChildren().empty());
        host.frame();  // and is freed with the frame
    }
    // A second onOpen builds no second overlay.
    CT_AlertPopup* box = CT_AlertPopup::create("x", 0);
    // The box is now open, and calling onOpen() once more must leave a single dimming overlay. A
    // second one would darken the table twice.
    open(box);
    box->onOpen();
    EXPECT_EQ(host.findAllOfType<platform::ImageWidget>().size(), 1u);
    EXPECT_EQ(host.findAllOfType<platform::ImageWidget>()[0]->getOpacity(), 122);
}

// For a take-back, the byte sent and the answer reported run opposite ways: agreeing sends 1 and
// reports 0, refusing sends 0 and reports 1. A resignation sends FINISH without data and reports
// nothing.
TEST_F(ChessPopups, TheYesNoDialogAnswersOnceAndReportsBeforeItSends)
{
    const struct {
        const char* why;
        int mode;
        bool agree;
        const char* command;     // "" for nothing
        Bytes data;
        bool hasData;
        std::vector<int> reported;
    } cases[] = {
        {"resign agreed", 1, true, "FINISH", {}, false, {}},
        {"resign cancelled", 1, false, "", {}, false, {}},
        {"take-back agreed", 2, true, "C_UNDO", {1}, true, {0}},
        {"take-back refused", 2, false, "C_UNDO", {0}, true, {1}},
        {"plain message", 3, true, "", {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        Reports reports;
        std::vector<size_t> sentAtReport;
        auto* dialog = CT_LayerXinThua::create("Xác nhận xin đi lại.", c.mode);
        dialog->setSelectedItemLayer(&reports);
        open(dialog);
        ASSERT_TRUE(host.tap(c.agree ? dialog->getOkButton() : dialog->getCancelButton()));
        EXPECT_EQ(reports.answers, c.reported);
        if (*c.command) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].command, c.command);
            EXPECT_EQ(sent[0].hasData, c.hasData);
            EXPECT_EQ(sent[0].data, c.data);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_TRUE(dialog->isClosed());
        host.frame();
    }
    // The report comes first: a table that closes the dialog from it sends nothing twice.
    struct Closer : CT_XinThuaItemDelegate {
        CT_LayerXinThua* dialog = nullptr;
        std::vector<Sent>* sent = nullptr;
        // Starts at a value that no real count here reaches, so reading 0 later proves that the
        // callback ran and that nothing had been sent by then.
        size_t sentBefore = 99;
        void onXinThuaItemLayerIdx(int) override { sentBefore = sent->size(); dialog->onClose(); }
    } closer;
    sent.clear();
    closer.dialog = CT_LayerXinThua::create("Xác nhận xin đi lại.", 2);
    closer.sent = &sent;
    closer.dialog->setSelectedItemLayer(&closer);
    open(closer.dialog);
    // The tap makes the dialog close itself from inside the report. The request must still go out
    // afterwards, and only once.
    host.tap(closer.dialog->getOkButton());
    EXPECT_EQ(closer.sentBefore, 0u);
    EXPECT_EQ(sent.size(), 1u);
}

// A draw takes precedence over iWon, which is why both draw rows expect the same title.
TEST_F(ChessPopups, TheResultScreenNamesTheOutcomeAndClosesWhenTheTouchEndsOnIt)
{
    const struct {
        bool draw, iWon;
        const char* title;
    } titles[] = {{true, true, "Hòa"}, {true, false, "Hòa"}, {false, true, "Thắng cuộc"}, {false, false, "Thua cuộc"}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title);
        DataFinish* data = DataFinish::create();
        data->draw = t.draw;
        data->iWon = t.iWon;
        // The letters before "ư" take 14 bytes, since "ầ" and "ị" need three each. Cutting at 15
        // would leave half a letter, so the shown name ends after "H".
        data->winnerName = "Trần Thị Hường";  // the 15th byte falls inside "ư"
        data->winnerMoney = 1234567;
        data->loserName = "Minh";
        data->loserMoney = -10000;
        Reports reports;
        auto* screen = CT_TongKet::create(data);
        screen->setSelectedCloseTK(&reports);
        open(screen);
        EXPECT_EQ(screen->getTitle()->getString(), t.title);
        EXPECT_EQ(screen->getFirstRow()->getNameText()->getString(), "Trần Thị H");
        // The amount comes out in the short form of a floating-point number with six significant
        // digits, unlike the grouped digits in the invite list.
        EXPECT_EQ(screen->getFirstRow()->getMoneyText()->getString(), "1.23457e+06");
        EXPECT_EQ(screen->getSecondRow()->getMoneyText()->getString(), "-10000");
        // Press and release are sent apart to show that touching down does nothing yet and that
        // the report comes with the release.
        host.press(screen->getCloseButton()->getWorldCenter());
        EXPECT_EQ(reports.closed, 0);
        host.release(screen->getCloseButton()->getWorldCenter());
        EXPECT_EQ(reports.closed, 1);
        EXPECT_TRUE(screen->isClosed());
        host.frame();
    }
    // The earlier screens are closed and gone by now, so the text searches below see this screen
    // alone. It has the "Quan" heading and no money heading.
    auto* cu = CU_TongKet::create(DataFinish::create());
    open(cu);
    EXPECT_NE(host.findByText("Quan"), nullptr);
    EXPECT_EQ(host.findByText("Tiền"), nullptr);
}

// Users 20 to 24 fill the rows from the top. The three taps make two requests, because the second
// tap on the first row must not invite the same user again.
TEST_F(ChessPopups, EachInviteRowInvitesOnceAndTheListClosesWhenTheTouchEndsOnIt)
{
    ListWaitingData* list = ListWaitingData::create();
    for (int i = 0; i < 5; ++i) {
        SFSUserInfoData* p = SFSUserInfoData::create();
        p->name = "Người " + std::to_string(i);
        p->money = 1234567;
        p->serverUserId = 20 + i;
        list->players.pushBack(p);
    }
    chess_scene::addImage("co/coup_bg_view_invite.png", 600, 420);  // its close button sits below the list
    auto* popup = CT_ListInviteLayer::create(list);
    open(popup);
    const auto rows = host.findAllOfType<CT_ItemListInvite>();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->getUserId(), 20);
    EXPECT_GT(rows[0]->getWorldCenter().y, rows[4]->getWorldCenter().y) << "the first player on top";
    EXPECT_EQ(rows[0]->getMoneyText()->getString(), "1.234.567");
    ASSERT_TRUE(host.tap(rows[0]->getInviteButton()));
    // The result is not asserted, since a spent button may refuse the touch; what counts is that
    // no further request is sent.
    host.tap(rows[0]->getInviteButton());
    ASSERT_TRUE(host.tap(rows[1]->getInviteButton()));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, "client_invite");
    EXPECT_EQ(sent[0].data, intBytes(20));
    EXPECT_EQ(sent[1].data, intBytes(21));
    EXPECT_EQ(rows[0]->getInviteButton()->getOpacity(), 80);
    // As on the result screen, the list must stay open while the finger is down and close on
    // release.
    host.press(popup->getCloseButton()->getWorldCenter());
    EXPECT_FALSE(popup->isClosed());
    host.release(popup->getCloseButton()->getWorldCenter());
    EXPECT_TRUE(popup->isClosed());

    auto* empty = CU_ListInviteLayer::create(ListWaitingData::create());
    open(empty);
    EXPECT_TRUE(host.findAllOfType<CT_ItemListInvite>().empty());
}

// Text that is empty or holds anything but digits is refused with a toast, and the dialog stays
// open. A number is moved into the range instead: 500 becomes 10000 and 250000 becomes 100000.
TEST_F(ChessPopups, TheSettingsDialogSendsAStakeWithinTheRangeOrSaysWhy)
{
    // The zone is a global that outlives a test, so a test that opens this dialog sets it first.
    GVariables::m_iCurrentZone = 2;
    const struct {
        const char* text;
        int32_t min, max;
        int32_t sent;   // −1: refused with the toast
    } cases[] = {
        {"", 10000, 100000, -1},
        {"12a", 10000, 100000, -1},
        {" 5", 10000, 100000, -1},
        {"-5", 10000, 100000, -1},
        {"500", 10000, 100000, 10000},
        {"250000", 10000, 100000, 100000},
        {"20000", 10000, 100000, 20000},
        {"20000", 100000, 10000, 10000},          // the bounds crossed: the upper one wins
        {"99999999999", 10000, 100000, 100000},   // longer than any Int: no overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sent.clear();
        // The upper bound is passed before the lower one. In the crossed case, 20000 is first
        // raised to the minimum of 100000 and then cut to the maximum of 10000, so the maximum has
        // the last word.
        auto* dialog = CT_LayerSetting::create(5, c.max, c.min);
        open(dialog);
        // Zero lifts the length limit; otherwise the eleven-digit case could be cut short before
        // it reaches the number parsing it is there to test.
        dialog->getBetInput()->setMaxLength(0);  // as pasted text would arrive
        dialog->getBetInput()->setString(c.text);
        ASSERT_TRUE(host.tap(dialog->getOkButton()));
        if (c.sent < 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_NE(host.findByText("Bạn phải điền vào kí tự số"), nullptr);
            EXPECT_FALSE(dialog->isClosed());
            // A refusal leaves the dialog on the screen, so the test closes it before the next
            // case opens another.
            dialog->onClose();
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].command, "requestSetNewConfig");
            // The request carries two ints, and the stake has to come first.
            platform::PayloadBuffer b;
            b.writeInt(c.sent);
            b.writeInt(5);
            EXPECT_EQ(sent[0].data, b.bytes());
            EXPECT_TRUE(dialog->isClosed());
        }
        // Gives the toast of a refused case time to go. If it stayed, the text search in the next
        // refusal could pass because of the old one.
        host.advance(3.0);
    }
}

// The boxes behave like radio buttons, so tapping the chosen one again must not clear it. Box 2
// then gives 15 minutes.
TEST_F(ChessPopups, TheTimeBoxesActAsOneGroupAndTheKeyboardLiftsTheDialog)
{
    GVariables::m_iCurrentZone = 1;
    auto* dialog = CT_LayerSetting::create(5, 100000, 10000);
    open(dialog);
    EXPECT_TRUE(dialog->getTimeBox(0)->isSelected()) << "the first option, whatever the table's time";
    EXPECT_EQ(dialog->getHintLabel()->getString(), "Bạn có thể đặt cược từ 10,000 đến 100,000");
    EXPECT_EQ(dialog->getBetInput()->getMaxLength(), 5u);
    host.tap(dialog->getTimeBox(2));
    host.tap(dialog->getTimeBox(2));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(dialog->getTimeBox(k)->isSelected(), k == 2) << k;
    EXPECT_EQ(dialog->getMinutes(), 15);

    // The lift depends on the keyboard and the text, while the buttons depend on the keyboard
    // alone. Attaching raises the content by a quarter of the visible height; erasing brings it
    // down again, but OK stays disabled until detach.
    ASSERT_TRUE(host.attach(dialog->getBetInput()));
    host.advance(0.3);
    const float lifted = dialog->getContent()->getPosition().y;
    EXPECT_FLOAT_EQ(lifted, host.host().getVisibleSize().height / 4);
    EXPECT_FALSE(dialog->getOkButton()->isEnabled());
    host.type("123");
    host.erase();
    host.advance(0.3);
    EXPECT_FLOAT_EQ(dialog->getContent()->getPosition().y, 0) << "deleting lowers it";
    EXPECT_FALSE(dialog->getOkButton()->isEnabled()) << "the buttons wait for the keyboard to close";
    host.detach();
    host.advance(0.3);
    EXPECT_TRUE(dialog->getOkButton()->isEnabled());
}

// Times for a 2.5 second toast: after 0.5 it has risen by 200, at 1.5 it is still there, and at
// 0.5 + 1.0 + 1.1 = 2.6 it has to be gone.
TEST_F(ChessPopups, AToastRisesHoldsSinksAndTakesItselfAway)
{
    CO_Toast::makeText(parent, "Bạn không là chủ phòng.", 2.5f);
    auto* text = dynamic_cast<platform::TextLabel*>(host.findByText("Bạn không là chủ phòng."));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFontSize(), 28);
    const float start = text->getPosition().y;
    host.advance(0.5);
    EXPECT_NEAR(text->getPosition().y, start + 200, 1);
    EXPECT_EQ(text->getOpacity(), 255);
    host.advance(1.0);
    EXPECT_NEAR(text->getPosition().y, start + 200, 1) << "held";
    host.advance(1.1);
    host.frame();
    // Searches again by text and doesn't read the earlier pointer, because the label may have been
    // freed together with the toast.
    EXPECT_EQ(host.findByText("Bạn không là chủ phòng."), nullptr);
    EXPECT_TRUE(host.findAllOfType<platform::ColorSheet>().empty());

    CU_Toast::makeText(parent, "x", 2.0f);
    EXPECT_EQ(dynamic_cast<platform::TextLabel*>(host.findByText("x"))->getFontSize(), 30);
}

// The stars count how many of the thresholds 5, 100, 400, 1000 and 2000 have been reached, and the
// next step is the first one not yet reached. Past 2000 it stays at 3000, even for 5000. The cases
// sit on both sides of each threshold to catch a wrong comparison.
TEST(ChessPanels, StarsAndNextStepsFollowTheExperienceThresholds)
{
    const struct {
        int32_t exp;
        int stars;
        int32_t next;
    } cases[] = {{-3, 0, 5}, {4, 0, 5}, {5, 1, 100}, {99, 1, 100}, {100, 2, 400}, {399, 2, 400},
                 {400, 3, 1000}, {999, 3, 1000}, {1000, 4, 2000}, {1999, 4, 2000}, {2000, 5, 3000}, {5000, 5, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        EXPECT_EQ(AvatarCoTuong::getNumberStart(c.exp), c.stars);
        EXPECT_EQ(AvatarCoTuong::getNextExp(c.exp), c.next);
    }
    TestHost host;
    AvatarCoTuong* panel = AvatarCoTuong::create(1);
    // Experience 120 lies between 100 and 400, hence the level text (120/400). The name is limited
    // by bytes: "ễ" takes three, so the eight characters of "Nguyễn V" make 10.
    panel->initDataAvatar(1, "Nguyễn Văn An", 1234567, 120, 40.0f, 1, 7);
    EXPECT_EQ(panel->getTxtName()->getString(), "Nguyễn V") << "10 bytes, cut back to a whole character";
    EXPECT_EQ(panel->getTxtMoney()->getString(), "1.234.567");
    EXPECT_EQ(panel->getTxtLevel()->getString(), "(120/400)");
    EXPECT_EQ(panel->getTxtWinRate()->getString(), "Tỷ lệ thắng: 40%");
    // Level text and star picture have to change together, or the panel would show old stars next
    // to the new level.
    panel->updateDataAvatar(0, -20);
    EXPECT_EQ(panel->getTxtLevel()->getString(), "(0/5)");
    EXPECT_EQ(panel->getStars()->getImageName(), "coup_pc_0sao.png");
}

// Minutes never roll over into hours: 3725 seconds are 62 * 60 + 5, so the clock shows 62:05, and
// from 6000 seconds on it needs a third digit. A negative time shows as zero.
TEST(ChessText, ClocksAndTimeLines)
{
    const struct {
        int64_t seconds;
        const char* ms;
    } clocks[] = {{0, "00:00"},     {59, "00:59"},     {65, "01:05"},      {725, "12:05"},
                  {3725, "62:05"},  {6000, "100:00"},  {36000, "600:00"},  {-4, "00:00"}};
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ChessText::clockMS(c.seconds), c.ms);
    }
    // Fractions are dropped, negative values and NaN give 0, and huge values stop at the largest
    // 32-bit int. The limits have to be applied before the conversion, because in C++ converting a
    // double that doesn't fit an int is undefined.
    EXPECT_EQ(ChessText::wholeSeconds(3.9), 3);
    EXPECT_EQ(ChessText::wholeSeconds(-1), 0);
    EXPECT_EQ(ChessText::wholeSeconds(1e300), 2147483647);
    EXPECT_EQ(ChessText::wholeSeconds(std::nan("")), 0);
}
