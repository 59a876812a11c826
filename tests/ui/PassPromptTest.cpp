/*
 * Runs the same tests over two password prompts, one for the lobby and one for the table, and
 * checks typing, masking, accepting, closing and the move above the keyboard. A case struct names
 * the prompt, its delegate and the values in which the two differ, and each typed test runs once
 * for each struct. The fixture's listener collects the accepted passwords and counts cancels, so a
 * test drives the prompt by taps and keys and then reads the listener.
 */
#include <gtest/gtest.h>

#include "platform/base/DebugLog.h"
#include "platform/view/NativeEditBox.h"
#include "platform/view/TextInput.h"
#include "tests/ui/PopupFixture.h"
#include "ui/OVPassLockLayer.h"
#include "ui/PassLockLayer.h"

using namespace platform;

namespace {

// The two delegate types differ but declare the same two methods, so one template serves both. The
// overrides stop compiling if either interface changes.
template <class Delegate>
struct Answers : Delegate {
    std::vector<std::string> accepted;
    int cancels = 0;
    void cancelInputLock() override { ++cancels; }
    void acceptInputLock(const std::string& password) override { accepted.push_back(password); }
};

// What each prompt must do with "12a345678" typed, and how it closes.
struct LobbyCase {
    using Prompt = PassLockLayer;
    using Delegate = PassLockLayerDelegate;
    // At most five characters, letters allowed: "12a345678" stops after "12a34".
    static constexpr const char* kKept = "12a34";
    static constexpr int kCancelsOnClose = 0;
    static constexpr bool kLifts = true;
};
struct TableCase {
    using Prompt = OVPassLockLayer;
    using Delegate = OVPassLockLayerDelegate;
    // Digits only and at most four: the "a" is dropped and "1234" remains.
    static constexpr const char* kKept = "1234";
    static constexpr int kCancelsOnClose = 1;
    static constexpr bool kLifts = false;
};

template <class Case>
class PassPromptTest : public uitest::PopupTest {
protected:
    // The base class depends on the template parameter, so tests must reach its members through
    // this->.
    typename Case::Prompt* openPrompt() { return open(new typename Case::Prompt(&answers)); }
    Answers<typename Case::Delegate> answers;
};

using Cases = ::testing::Types<LobbyCase, TableCase>;
TYPED_TEST_SUITE(PassPromptTest, Cases);

}  // namespace

TYPED_TEST(PassPromptTest, OkWithAnEmptyFieldStillAcceptsAndCloses)
{
    auto* prompt = this->openPrompt();
    ASSERT_TRUE(this->test.tap(prompt->getOkButton()));
    // One entry holding an empty string, which is not the same as no answer at all.
    EXPECT_EQ(this->answers.accepted, std::vector<std::string>{""});
    this->test.frame();
    EXPECT_FALSE(this->popupShown());
}

TYPED_TEST(PassPromptTest, KeepsItsOwnLimitsAndMasksAndNeverLogsTheText)
{
    // Capturing starts before the prompt opens, so lines logged while it is built count too.
    LogCapture log;
    auto* prompt = this->openPrompt();
    ASSERT_TRUE(this->test.attach(prompt->getField()));
    this->test.type("12a345678");
    EXPECT_EQ(prompt->getField()->getString(), TypeParam::kKept);
    // One asterisk for each kept character, five for the lobby and four for the table.
    EXPECT_EQ(prompt->getField()->getDisplayedText(), std::string(std::string(TypeParam::kKept).size(), '*'));
    this->test.detach();
    // The lobby prompt needs this time to come down again after the keyboard has gone; until then
    // its OK button is disabled.
    this->test.advance(0.25);
    ASSERT_TRUE(this->test.tap(prompt->getOkButton()));
    EXPECT_EQ(this->answers.accepted, std::vector<std::string>{TypeParam::kKept});
    this->test.frame();
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(TypeParam::kKept), std::string::npos) << line;
        // The table prompt keeps "1234", which wouldn't match a line with the raw typed text.
        // Looking for "12a" covers that.
        EXPECT_EQ(line.find("12a"), std::string::npos) << line;
    }
}

TYPED_TEST(PassPromptTest, CloseTellsOnlyTheTablesHost)
{
    auto* prompt = this->openPrompt();
    ASSERT_TRUE(this->test.tap(prompt->getCloseButton()));
    EXPECT_EQ(this->answers.cancels, TypeParam::kCancelsOnClose);
    EXPECT_TRUE(this->answers.accepted.empty());
    this->test.frame();
    EXPECT_FALSE(this->popupShown());
}

TYPED_TEST(PassPromptTest, OnlyTheLobbyPromptLiftsOverTheKeyboard)
{
    auto* prompt = this->openPrompt();
    // Lets the opening animation end, so that only the keyboard can move the content afterwards.
    this->test.advance(0.5);
    ASSERT_TRUE(this->test.attach(prompt->getField()));
    this->test.advance(0.25);
    const float centre = prompt->getContent()->getPosition().y;
    // The middle of the 640 high screen is 320; the lobby prompt rises by 160 to 480.
    EXPECT_FLOAT_EQ(centre, TypeParam::kLifts ? 480 : 320);
    EXPECT_EQ(prompt->getOkButton()->isEnabled(), !TypeParam::kLifts);
    EXPECT_EQ(prompt->getCloseButton()->isEnabled(), !TypeParam::kLifts);
    if (!TypeParam::kLifts)
        return;
    ASSERT_TRUE(this->test.tap(prompt->getOkButton()));  // the tap puts the keyboard away, nothing more
    this->test.frame();
    EXPECT_TRUE(this->answers.accepted.empty());
    EXPECT_TRUE(this->popupShown());
    // Once it is back at the middle the buttons work again, and the second tap on OK is the one
    // that accepts.
    this->test.advance(0.25);
    EXPECT_FLOAT_EQ(prompt->getContent()->getPosition().y, 320);
    EXPECT_TRUE(prompt->getOkButton()->isEnabled());
    ASSERT_TRUE(this->test.tap(prompt->getOkButton()));
    EXPECT_EQ(this->answers.accepted.size(), 1u);
}

TYPED_TEST(PassPromptTest, ReturnInTheFieldAcceptsAsOkDoes)
{
    auto* prompt = this->openPrompt();
    ASSERT_TRUE(this->test.attach(prompt->getField()));
    this->test.type("1234");
    this->test.pressReturn();
    EXPECT_EQ(this->answers.accepted, std::vector<std::string>{"1234"});
    // Accepting closes the prompt too, but must not count as a cancel, even for the table's
    // prompt.
    EXPECT_EQ(this->answers.cancels, 0);
    this->test.frame();
    EXPECT_FALSE(this->popupShown());
}
