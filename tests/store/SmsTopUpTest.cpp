/*
 * Follows an SMS top-up from the form to the phone. The form gives an amount and a carrier to
 * StoreService, which posts them to a local web server and checks the reply. An acceptable reply
 * becomes a question to the player, and the player's OK hands the reply's body to the SMS sender,
 * whose calls are read back from an outbox. The request is held by the service and not by the
 * form, so it survives the form's closing and blocks a second one until it is answered. Tests wait
 * for the in-flight count to reach zero before they look at boxes or the outbox.
 */
#include "tests/store/StoreFixture.h"

#include <iterator>

#include "platform/host/ScreenHost.h"
#include "tests/store/StoreFormFixture.h"

#include "platform/base/DebugLog.h"
#include "platform/view/TextWidget.h"
#include "platform/view/TickBox.h"
#include "store/ChooseTypeNetwork.h"
#include "store/ItemNapChip.h"
#include "ui/Combobox.h"

using platform::TickBox;

namespace {

// The reply body for 20000 and mobifone, compared as raw text. Parsing it and writing it out again
// could change spacing or key order and would fail the comparison.
constexpr const char* kForwarded = R"({"sid":"8777","syntax":"ORV NAP 12 20000 mobifone"})";
// Built from the same reply: the text comes from "syntax" and the number from "sid".
constexpr const char* kQuestion = "Gửi tin nhắn \"ORV NAP 12 20000 mobifone\" tới 8777?";

// The helpers look up the hub, the form and the boxes afresh on each call, since a test step may
// close any of them.
class SmsTopUpTest : public StoreFixture {
protected:
    // The hub with its options, and the SMS form opened from its row.
    ChooseTypeNetwork* openForm()
    {
        openHub();
        // A null result means the options did not arrive. Callers have to assert on it before
        // using the form.
        if (!waitForSmsOptions())
            return nullptr;
        tapRow(NapChipLayer::kSmsRow);
        test.advance(0.5);  // the pop-in
        return form();
    }
    ChooseTypeNetwork* form() const
    {
        auto* f = test.findByType<ChooseTypeNetwork>();
        // A form that has been closed may still be found in the tree, so it is counted as gone by
        // its own flag.
        return f && !f->isClosed() ? f : nullptr;
    }
    std::vector<TickBox*> ticks(ChooseTypeNetwork* f) const
    {
        // Viettel, vina, mobile: the expected rows of flags in the tests follow this order.
        return {f->getCheckViettel(), f->getCheckVina(), f->getCheckMobile()};
    }
    std::vector<bool> ticked(ChooseTypeNetwork* f) const
    {
        std::vector<bool> on;
        for (TickBox* t : ticks(f))
            on.push_back(t->isSelected());
        return on;
    }
    // The count is also zero when no request ever went out, so a true result does not prove that
    // one was sent. Tests check the count or the server's record for that.
    bool waitForSyntax() { return test.pumpUntil([] { return StoreService::instance().syntaxRequestsInFlight() == 0; }); }
    // The one open box, which must say `text`.
    AlertPopup* onlyBox(const std::string& text)
    {
        const auto open = boxes();
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and null is returned, which answer() then catches.
        EXPECT_EQ(open.size(), 1u);
        if (open.size() != 1)
            return nullptr;
        EXPECT_EQ(open[0]->getMessage(), text);
        return open[0];
    }
    // The player's answer to the SMS question: its OK, or its close button.
    void answer(AlertPopup* question, bool send)
    {
        // A fatal failure here leaves this helper but not the calling test, whose later outbox
        // check then fails as well.
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(test.tap(send ? question->getOkButton() : question->getCloseButton()));
        test.frame();
    }
};

}  // namespace

// One complete top-up: the form's defaults, the refusal without a carrier, the choice, the posted
// body, the question and the hand-over. Each stage also checks that the next one has not started
// early.
TEST_F(SmsTopUpTest, ATopUpSendsTheChosenAmountAndCarrierAndForwardsTheReplyUnchanged)
{
    platform::LogCapture log;
    ChooseTypeNetwork* f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getCombobox()->getBoxText(), "50000") << "the last option, chosen silently";
    // The box, the amount and the description have to agree although nothing has been picked.
    // 50000 goes with 42.000 chip and, after the pick below, 20000 with 16.000.
    EXPECT_EQ(f->getMoney(), "50000");
    EXPECT_EQ(f->getDescription()->getString(), "Nhận 42.000 chip");
    EXPECT_EQ(f->getCarrier(), "");

    ASSERT_TRUE(test.tap(f->getOkButton()));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getMessage(), "Bạn chưa chọn nhà mạng!");
    // The same form object and not a new one, so the choices already made are kept.
    EXPECT_EQ(form(), f) << "the form stays";
    boxes()[0]->onClose();
    test.frame();

    // Radio buttons: a tick clears the others, unticking the ticked one keeps it.
    const struct {
        TickBox* box;
        const char* carrier;
        std::vector<bool> shown;
    } steps[] = {
        {f->getCheckViettel(), "viettel", {true, false, false}},
        {f->getCheckViettel(), "viettel", {true, false, false}},
        {f->getCheckVina(), "vinaphone", {false, true, false}},
        {f->getCheckMobile(), "mobifone", {false, false, true}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.carrier);
        ASSERT_TRUE(test.tap(s.box));
        EXPECT_EQ(ticked(f), s.shown);
        EXPECT_EQ(f->getCarrier(), s.carrier);
    }

    f->getCombobox()->onSelectedIdx("20000", false);  // the player's pick
    EXPECT_EQ(f->getMoney(), "20000");
    EXPECT_EQ(f->getDescription()->getString(), "Nhận 16.000 chip");

    ASSERT_TRUE(test.tap(f->getOkButton()));
    test.frame();
    // The form closes on sending, so nothing it holds may be needed once the reply arrives.
    EXPECT_EQ(form(), nullptr) << "closed before the reply";
    ASSERT_TRUE(waitForSyntax());
    const auto sent = web->requestsTo("/cashin/smssyntax");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/cashin/smssyntax");
    // The body is compared as a whole, field order included. The payload field is sent empty and
    // is not left out.
    EXPECT_EQ(sent[0].body, "uid=12&aid=30&money=20000&payload=&carrierName=mobifone");
    test.frame();
    AlertPopup* question = onlyBox(kQuestion);
    EXPECT_TRUE(outbox().empty()) << "nothing reaches the phone before the player's OK";
    answer(question, true);
    EXPECT_EQ(outbox(), (Outbox{{"sendSMS", kForwarded}}));
    // This being the only box also shows that the question went away when it was answered.
    onlyBox("Đã chuyển tin nhắn sang ứng dụng tin nhắn.");
    // The log is checked for both directions: the posted form, found by its user id, and the text
    // that came back.
    EXPECT_FALSE(log.contains("uid=12")) << "no form body in the log";
    EXPECT_FALSE(log.contains("ORV NAP"));
}

TEST_F(SmsTopUpTest, ClosingEverythingBeforeTheReplyStillSendsExactlyOneSms)
{
    ChooseTypeNetwork* f = openForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(test.tap(f->getCheckMobile()));
    f->getCombobox()->onSelectedIdx("20000", false);
    ASSERT_TRUE(test.tap(f->getOkButton()));
    // Makes sure the hub is closed while the request is really out. With a count of zero the test
    // would pass without trying the case it is about.
    ASSERT_EQ(StoreService::instance().syntaxRequestsInFlight(), 1u) << "the reply is still to come";
    hub()->onCloseNapChipLayer();
    test.frame();
    ASSERT_EQ(hub(), nullptr);
    ASSERT_EQ(test.findByType<ChooseTypeNetwork>(), nullptr);

    ASSERT_TRUE(waitForSyntax());
    // A further second in which a duplicate question could turn up before onlyBox insists on
    // exactly one.
    test.advance(1);
    answer(onlyBox(kQuestion), true);  // asked on whatever screen runs
    EXPECT_EQ(outbox(), (Outbox{{"sendSMS", kForwarded}}));
    EXPECT_EQ(web->requestsTo("/cashin/smssyntax").size(), 1u);
}

// The second form is refused while the first request is out and becomes usable once that is
// answered. The refusal keeps the form and its choices, so the player can press again without
// starting over.
TEST_F(SmsTopUpTest, WhileARequestIsOutAReopenedFormSendsNothingAndSaysWhy)
{
    ChooseTypeNetwork* first = openForm();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(test.tap(first->getCheckMobile()));
    first->getCombobox()->onSelectedIdx("20000", false);
    ASSERT_TRUE(test.tap(first->getOkButton()));
    ASSERT_EQ(StoreService::instance().syntaxRequestsInFlight(), 1u);

    // A second form in the same frame, before the reply can come.
    auto* second = new ChooseTypeNetwork(hub()->getDataSMS());
    hub()->onOpenPopupNapChip(second);
    // Called directly rather than tapped, for the same reason.
    second->onCheckVina();
    second->onTouchOkBtn();
    onlyBox(StoreService::kSyntaxBusy);
    EXPECT_FALSE(second->isClosed()) << "the form stays for a later try";
    EXPECT_EQ(StoreService::instance().syntaxRequestsInFlight(), 1u);

    ASSERT_TRUE(waitForSyntax());
    test.frame();
    // The refused press is not queued for later: when the first reply is in, the server has still
    // seen one request.
    EXPECT_EQ(web->requestsTo("/cashin/smssyntax").size(), 1u);
    // The busy notice is closed to leave the question as the one open box, which onlyBox requires.
    for (AlertPopup* box : boxes())
        if (box->getMessage() == StoreService::kSyntaxBusy)
            box->onClose();
    test.frame();
    answer(onlyBox(kQuestion), false);
    EXPECT_TRUE(outbox().empty()) << "cancelled: the phone is never asked";
    EXPECT_TRUE(boxes().empty());

    second->onTouchOkBtn();  // the first is answered: this one may ask now
    EXPECT_EQ(StoreService::instance().syntaxRequestsInFlight(), 1u);
    ASSERT_TRUE(waitForSyntax());
    EXPECT_EQ(web->requestsTo("/cashin/smssyntax").size(), 2u);
    // The second form's own choices are sent: its default of 50000 and vinaphone, with nothing
    // carried over from the first form's 20000 and mobifone.
    EXPECT_EQ(web->requestsTo("/cashin/smssyntax")[1].body, "uid=12&aid=30&money=50000&payload=&carrierName=vinaphone");
}

// Every row runs the full path with a different server reply. Two are accepted and must reach the
// phone unchanged. The other fifteen end in the same failure message and leave the outbox empty.
TEST_F(SmsTopUpTest, OnlyAShortCodeAndAPlainTextReachThePlayerAndEveryOtherReplyIsShownAsAFailure)
{
    // Exactly at the limit, so this text passes. The row that adds "B" is one character longer and
    // is refused, which pins the limit from both sides.
    const std::string longest(StoreService::kSmsTextLimit, 'A');
    const struct {
        const char* why;
        WebPeer::Reply reply;
        std::string question;  // "" when the reply is refused
    } cases[] = {
        {"a short code and a text", {200, R"({"sid":"8077","syntax":"ORV NAP 12"})"},
         "Gửi tin nhắn \"ORV NAP 12\" tới 8077?"},
        {"the longest text one SMS holds", {200, R"({"sid":"8077","syntax":")" + longest + R"("})"},
         "Gửi tin nhắn \"" + longest + "\" tới 8077?"},
        {"an empty body", {200, "", "text/plain"}, ""},
        {"a body that is not JSON", {200, "ORV 8777", "text/plain"}, ""},
        {"an array", {200, R"([{"sid":"8077","syntax":"ORV"}])"}, ""},
        {"the short code as a number", {200, R"({"sid":8077,"syntax":"ORV"})"}, ""},
        {"a paying number with a plus", {200, R"({"sid":"+84901234567","syntax":"ORV"})"}, ""},
        {"a letter in the short code", {200, R"({"sid":"80a7","syntax":"ORV"})"}, ""},
        {"a number past fifteen digits", {200, R"({"sid":"1234567890123456","syntax":"ORV"})"}, ""},
        {"no text", {200, R"({"sid":"8077","syntax":""})"}, ""},
        {"a text past one SMS", {200, R"({"sid":"8077","syntax":")" + longest + R"(B"})"}, ""},
        {"a line break in the text", {200, R"({"sid":"8077","syntax":"ORV\nSTOP"})"}, ""},
        {"a character the question cannot show as sent", {200, R"({"sid":"8077","syntax":"ORV \u202e21 PAN"})"}, ""},
        {"a NUL after the object", {200, std::string(R"({"sid":"8077","syntax":"ORV"})") + '\0' + "x"}, ""},
        {"a server error page", {500, "<html>busy</html>", "text/html"}, ""},
        {"a refusal with a JSON body", {403, R"({"sid":"8777","syntax":"X"})"}, ""},
        {"not found", {404, ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The outbox is a file that keeps earlier rows' messages, so it is removed to let each row
        // compare its whole content. Removing a file that does not exist is no error.
        std::filesystem::remove(outboxPath());
        web->setReply("/cashin/smssyntax", c.reply);
        ChooseTypeNetwork* f = openForm();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(test.tap(f->getCheckViettel()));
        ASSERT_TRUE(test.tap(f->getOkButton()));
        ASSERT_TRUE(waitForSyntax());
        test.frame();
        if (c.question.empty()) {
            // One wording for every kind of refusal, be it the status, the shape of the body or a
            // value in it.
            onlyBox(StoreService::kFailed);
            EXPECT_TRUE(outbox().empty());
        } else {
            answer(onlyBox(c.question), true);
            // The expected value is the server's body itself, so the check holds for both accepted
            // rows without listing the text again.
            EXPECT_EQ(outbox(), (Outbox{{"sendSMS", c.reply.body}})) << "the reply as it came";
        }
        // What is left is the failure message, or the notice that follows a sent message. Boxes
        // and hub are closed so that the next row starts from the bare screen.
        for (AlertPopup* box : boxes())
            box->onClose();
        hub()->onClose();
        test.frame();
    }
}

// Two ways to fail with the same message. In the first the request is never made. In the second it
// is made and answered, and the failure comes when the message is handed to the phone.
TEST_F(SmsTopUpTest, APlainHttpServiceElsewhereIsNeverAskedAndAMissingSenderIsShown)
{
    ChooseTypeNetwork* f = openForm();
    ASSERT_NE(f, nullptr);
    // Changed after the form is open, so the address must be judged when the button is pressed.
    Settings::instance().m_sSmsTopupBase = "http://sms.example";
    ASSERT_TRUE(test.tap(f->getCheckViettel()));
    ASSERT_TRUE(test.tap(f->getOkButton()));
    // Zero straight after the tap: the address is turned down before a request starts, and the
    // message is up without waiting for a network error.
    EXPECT_EQ(StoreService::instance().syntaxRequestsInFlight(), 0u);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getMessage(), StoreService::kFailed);
    // Leaves time for a delayed request to show itself before the server's record is checked.
    test.advance(0.5);
    EXPECT_TRUE(web->requestsTo("/cashin/smssyntax").empty());
    EXPECT_TRUE(outbox().empty());
    boxes()[0]->onClose();
    hub()->onClose();
    test.frame();

    // The usable address comes back before the second half, or the missing sender would never be
    // reached.
    Settings::instance().m_sSmsTopupBase = web->baseUrl();
    platform::JavaBridge::instance().clear();  // a phone without the SMS sender
    f = openForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(test.tap(f->getCheckVina()));
    ASSERT_TRUE(test.tap(f->getOkButton()));
    ASSERT_TRUE(waitForSyntax());
    test.frame();
    EXPECT_EQ(web->requestsTo("/cashin/smssyntax").size(), 1u);
    // The question still appears, since the missing sender is not noticed before the player
    // agrees. The amount is the untouched default of 50000.
    answer(onlyBox("Gửi tin nhắn \"ORV NAP 12 50000 vinaphone\" tới 8777?"), true);
    onlyBox(StoreService::kFailed);
}

// Builds the form from its own option list, without a hub, so that one amount can appear twice.
TEST_F(SmsTopUpTest, TheCancelButtonSendsNothingAndALaterDuplicateAmountShowsTheLaterWords)
{
    platform::CountedList<DataSMS> options;
    options.pushBack(DataSMS::create(10000, "first", 1));
    options.pushBack(DataSMS::create(20000, "twenty", 2));
    // Repeats the amount of the first option with other words. As the last entry it is also the
    // default, so the form opens on 10000 and "second".
    options.pushBack(DataSMS::create(10000, "second", 3));
    auto* f = new ChooseTypeNetwork(options);
    f->onOpen();
    test.screen()->addChild(f, 10);
    test.advance(0.5);
    // The list keeps all three entries. The duplicate matters only when words are looked up by
    // amount, and there the later entry wins: 20000 gives "twenty", and going back to 10000 gives
    // "second" again, not "first".
    EXPECT_EQ(f->getCombobox()->getItemCount(), 3u);
    EXPECT_EQ(f->getMoney(), "10000");
    EXPECT_EQ(f->getDescription()->getString(), "second");
    f->onComboboxSelected("20000");
    EXPECT_EQ(f->getDescription()->getString(), "twenty");
    f->onComboboxSelected("10000");
    EXPECT_EQ(f->getDescription()->getString(), "second");

    // With an amount and a carrier chosen the form could be sent, so the missing request is due to
    // the cancel button and not to an incomplete form.
    ASSERT_TRUE(test.tap(f->getCheckViettel()));
    ASSERT_TRUE(test.tap(f->getCloseButton()));
    test.advance(0.5);
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(StoreService::instance().syntaxRequestsInFlight(), 0u);
    EXPECT_TRUE(web->requestsTo("/cashin/smssyntax").empty());
}

TEST_F(SmsTopUpTest, EveryPartOfTheFormStandsInsideItsBackgroundAndNoneCoversAnother)
{
    ChooseTypeNetwork* f = openForm();
    ASSERT_NE(f, nullptr);
    const platform::Extent2 v = platform::ScreenHost::instance().getVisibleSize();
    // The background's area worked out from the screen: it starts at 4/20 and spans 12/20 each
    // way. A width of 1000 would put it between 200 and 800.
    const platform::Rect2 back(v.width * 4 / 20, v.height * 4 / 20, v.width * 12 / 20, v.height * 12 / 20);
    // The position is relative to the combobox's parent and has to be converted before it can be
    // compared with the other boxes, which are in world coordinates.
    const platform::Point2 combo = f->getCombobox()->getParent()->convertToWorldSpace(f->getCombobox()->getPosition());
    const struct {
        const char* what;
        platform::Rect2 box;
    } parts[] = {
        {"heading", test.findByText("Chọn mệnh giá")->getWorldBoundingBox()},
        {"amount", {combo.x - 150, combo.y - 22.5f, 300, 45}},  // drawn round its origin
        {"words", f->getDescription()->getWorldBoundingBox()},
        {"viettel box", f->getCheckViettel()->getWorldBoundingBox()},
        {"vina box", f->getCheckVina()->getWorldBoundingBox()},
        {"mobi box", f->getCheckMobile()->getWorldBoundingBox()},
        {"viettel", test.findByText("VIETTEL")->getWorldBoundingBox()},
        {"vinaphone", test.findByText("VINAPHONE")->getWorldBoundingBox()},
        {"mobifone", test.findByText("MOBIFONE")->getWorldBoundingBox()},
        {"ok", f->getOkButton()->getWorldBoundingBox()},
        {"cancel", f->getCloseButton()->getWorldBoundingBox()},
    };
    // Allowance for rounding. Parts may stick out of the background or run into each other by up
    // to half a unit without failing.
    constexpr float kSlack = 0.5f;
    auto overlap = [](const platform::Rect2& a, const platform::Rect2& b) {
        // Two boxes overlap when they do so on both axes by more than the slack. Spans of 0 to 10
        // and 10 to 20 merely touch: 10 + 0.5 is not below 10, so they count as apart.
        return a.minX() + kSlack < b.maxX() && b.minX() + kSlack < a.maxX() && a.minY() + kSlack < b.maxY() &&
               b.minY() + kSlack < a.maxY();
    };
    for (size_t i = 0; i < std::size(parts); ++i) {
        SCOPED_TRACE(parts[i].what);
        const platform::Rect2& p = parts[i].box;
        EXPECT_GE(p.minX(), back.minX() - kSlack);
        EXPECT_LE(p.maxX(), back.maxX() + kSlack);
        EXPECT_GE(p.minY(), back.minY() - kSlack);
        EXPECT_LE(p.maxY(), back.maxY() + kSlack);
        // Starting after i compares each pair once and no part with itself: 55 pairs for the
        // eleven parts.
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(overlap(p, parts[j].box)) << "covers " << parts[j].what;
    }
    // Top down: the amount, then the carriers in their order, then the buttons.
    EXPECT_GT(parts[1].box.minY(), parts[3].box.maxY());
    // The indices refer to rows of the table: 1 is the amount, 3 to 5 are the tick boxes and 9 is
    // the OK button. A row inserted above them would shift what is compared. World y grows
    // upwards, so the higher part has the larger value.
    EXPECT_GT(parts[3].box.midY(), parts[4].box.midY());
    EXPECT_GT(parts[4].box.midY(), parts[5].box.midY());
    // The lowest tick box must end above the top of the OK button, edge against edge, where the
    // boxes among themselves are compared by their middles.
    EXPECT_GT(parts[5].box.minY(), parts[9].box.maxY());
}
