// After a scratch card or a conversion is sent the form closes; the running screen says that the
// game server's answer is awaited until it comes, or for 30 s at most.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GVariables.h"
#include "net/ErrorData.h"
#include "net/SFSConnection.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/TextInput.h"
#include "store/PopupMarka.h"
#include "store/PopupNapThe.h"
#include "store/StoreService.h"
#include "tests/store/StoreFormFixture.h"
#include "tests/support/Dialogs.h"

namespace {

// The fixture's scenario has an empty rule list unless a subclass names a file, so here the server
// takes the request and stays silent. That silence is what the timeout test needs, while the
// subclass below supplies answers.
class StoreAnswerTest : public storetest::StoreFormTest {
protected:
    // Sends one card or one conversion through its form, as the player would.
    void send(const std::string& command)
    {
        // Both fields must be filled before OK is tapped. Each retype also detaches the field and
        // runs 0.3 s, so the form has settled and its button can be tapped again.
        if (command == "client_cashin") {
            PopupNapThe* form = show(new PopupNapThe("NẠP BẰNG THẺ VIETTEL", 2));
            retype(form->getSerialField(), "10001234567");
            retype(form->getCodeField(), "712345678901");
            ASSERT_TRUE(test.tap(form->getOkButton()));
        } else {
            // Set before the form is made; TearDown puts it back to 0.
            GVariables::m_Marka = 5000;
            PopupMarka* form = show(new PopupMarka());
            ASSERT_TRUE(test.tap(form->getOkButton()));
        }
        // A failed ASSERT here leaves only this helper, so the caller carries on with its own
        // checks.
        ASSERT_FALSE(shown()) << "the form closes as it sends";
    }
    bool awaitedShown() const
    {
        // Needs a running screen, the tagged child and the pending text together; with no running
        // screen the result is false.
        platform::Screen* screen = platform::ScreenHost::instance().getRunningScreen();
        return screen && screen->getChildByTag(StoreService::kStatusTag) && test.findByText(StoreService::kAnswerPending);
    }
    bool pumpSession(const std::function<bool()>& done)
    {
        // Session events are handled before each check, so done() already sees whatever that call
        // delivered.
        return test.pumpUntil([&] {
            Singleton<SFSConnection>::getInstance()->updateEvent();
            return done();
        });
    }
};

class StoreAnsweringServerTest : public StoreAnswerTest {
protected:
    std::string scenarioFile() const override
    {
        // Read by signIn during SetUp, so the rules are in place before the session connects.
        return std::string(ORVANTA_SOURCE_DIR) + "/tests/store/store_answers.json";
    }
};

}  // namespace

TEST_F(StoreAnsweringServerTest, TheWaitEndsWithTheServersAnswerWhateverItIs)
{
    // One request is answered by an error and the other by a plain notification; either must end
    // the wait.
    const struct {
        const char* command;
        const char* answer;  // the notification the answer arrives as
    } cases[] = {{"client_cashin", "error_rs"}, {"client_addchip", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::string message;
        bool answered = false;
        // Registered before sending so the answer can't be missed. The callback writes to locals
        // of this round, which is why the observer is removed at the end of the round.
        platform::NoticeBoard::instance().addObserver(this, c.answer, [&](platform::CountedObject* o) {
            answered = true;
            if (auto* error = dynamic_cast<ErrorData*>(o))
                message = error->message;  // what the host puts in its box
        });
        // Starting from 0, a balance of 250000 can only come from this round's answer.
        GVariables::selfInfo->money = 0;
        send(c.command);
        EXPECT_TRUE(awaitedShown()) << "said at once, before any answer";
        EXPECT_TRUE(StoreService::instance().isAwaitingAnswer());
        ASSERT_TRUE(pumpSession([&] { return answered; }));
        EXPECT_FALSE(awaitedShown());
        EXPECT_FALSE(StoreService::instance().isAwaitingAnswer());
        if (std::string(c.answer) == "error_rs")
            EXPECT_EQ(message, "Thẻ đã được sử dụng");
        else
            EXPECT_EQ(GVariables::selfInfo->money, 250000);
        // Runs past the full limit after the answer, so a timer left running would show its box
        // here.
        test.advance(StoreService::kAnswerWait + 1);
        EXPECT_TRUE(testsupport::openBoxes(test).empty()) << "an answered wait never times out";
        platform::NoticeBoard::instance().removeAllObservers(this);
    }
}

TEST_F(StoreAnswerTest, WithNoAnswerTheWaitEndsAfterThirtySecondsWithWordsToCheckTheBalance)
{
    for (const char* command : {"client_cashin", "client_addchip"}) {
        SCOPED_TRACE(command);
        send(command);
        ASSERT_TRUE(awaitedShown());
        // An error for another request is not this one's answer.
        ErrorData* other = ErrorData::create("Sai mật khẩu bàn");
        // Posted as the same notification but carrying another command, so the wait must look at
        // the command and not just the name.
        other->command = "11";
        platform::NoticeBoard::instance().post("error_rs", other);
        // Checks both sides of the limit: with 30 s, the status is still up at 29.5 s and gone at
        // 30.5 s.
        test.advance(StoreService::kAnswerWait - 0.5);
        EXPECT_TRUE(awaitedShown());
        EXPECT_TRUE(testsupport::openBoxes(test).empty());
        test.advance(1);
        EXPECT_FALSE(awaitedShown());
        const auto boxes = testsupport::openBoxes(test);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->getMessage(), "Chưa nhận được kết quả, vui lòng kiểm tra số dư sau.");
        // Closed, then given a frame, so the second command starts with no box open.
        boxes[0]->onClose();
        test.frame();
    }
}
