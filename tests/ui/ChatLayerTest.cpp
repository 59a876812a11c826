/*
 * Exercises the chat panel by typing, pressing return and tapping its buttons, with a delegate
 * that collects each text sent. Text reaches the delegate by three routes: the send button, the
 * return key and the phrase buttons; the first two empty the field and the last leaves it alone.
 * History goes the other way, from a list of lines into one label that is rebuilt on each
 * addMsg(). Typing needs the field attached first, and the panel's move with the keyboard takes
 * time, so those checks follow an advance().
 */
#include "ui/ChatLayer.h"

#include "platform/host/ScreenHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "tests/ui/PopupFixture.h"

using namespace platform;

namespace {

// Keeps the texts in order, so the tests can check both how often something was sent and what came
// last.
struct Sends : ChatLayerDelegate {
    std::vector<std::string> texts;
    void onSendChat(const std::string& text) override { texts.push_back(text); }
};

class ChatLayerTest : public uitest::PopupTest {
protected:
    // Opens the panel with the fixture's delegate, so the tests read what was sent from sends. The
    // default is an empty history.
    ChatLayer* openChat(const std::vector<std::string>& history = {})
    {
        return open(new ChatLayer(history, &sends));
    }
    Sends sends;
};

}  // namespace

TEST_F(ChatLayerTest, SendPassesTheFieldOnceAndEmptiesIt)
{
    ChatLayer* chat = openChat();
    // Tapped before anything is typed, so the single text expected further down also shows that
    // this press left nothing behind.
    ASSERT_TRUE(test.tap(chat->getSendButton()));
    EXPECT_TRUE(sends.texts.empty()) << "an empty field sends nothing";

    ASSERT_TRUE(test.attach(chat->getField()));
    test.type("Xin chào cả bàn");
    // Ends the editing first, so that the tap meets the send button with the keyboard away.
    test.detach();
    ASSERT_TRUE(test.tap(chat->getSendButton()));
    EXPECT_EQ(sends.texts, std::vector<std::string>{"Xin chào cả bàn"});
    EXPECT_EQ(chat->getField()->getString(), "");
    EXPECT_TRUE(popupShown()) << "the panel stays open after sending";
}

// Puts unfinished text in the field before the loop, as a phrase button must neither send nor
// clear what the player is typing.
TEST_F(ChatLayerTest, PhraseButtonsSendTheirPhraseAndKeepTheField)
{
    ChatLayer* chat = openChat();
    chat->getField()->setString("đang gõ");
    for (size_t i = 0; i < ChatLayer::kPhrases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chat->getPhraseButton(i)->getTitleText(), ChatLayer::kPhrases[i]);
        ASSERT_TRUE(test.tap(chat->getPhraseButton(i)));
        // The count must grow by exactly one per tap; ASSERT also stops the test before back()
        // could be called on an empty vector.
        ASSERT_EQ(sends.texts.size(), i + 1);
        EXPECT_EQ(sends.texts.back(), ChatLayer::kPhrases[i]);
    }
    EXPECT_EQ(chat->getField()->getString(), "đang gõ");
    // The loop compares the buttons with the same array they are filled from and would accept any
    // wording, so the first and last phrases are spelled out here.
    EXPECT_EQ(std::string(ChatLayer::kPhrases[0]), "Chơi đi anh, ngại gì!");
    EXPECT_EQ(std::string(ChatLayer::kPhrases[7]), "Tưởng chú thế nào");
}

// The letter typed takes three bytes in UTF-8. Of 80 typed, 69 stay, which is 207 bytes; a limit
// counted in bytes would have stopped at 23 letters.
TEST_F(ChatLayerTest, FieldTakesSixtyNineCharactersNotBytes)
{
    ChatLayer* chat = openChat();
    ASSERT_TRUE(test.attach(chat->getField()));
    for (int i = 0; i < 80; ++i)
        test.type("ắ");
    EXPECT_EQ(Utf8::length(chat->getField()->getString()), 69u);
    EXPECT_EQ(chat->getField()->getString().size(), 69u * 3);
}

TEST_F(ChatLayerTest, AddMsgReplacesTheOneHistoryLabel)
{
    ChatLayer* chat = openChat();
    EXPECT_EQ(chat->getHistoryLabel(), nullptr) << "an empty history shows nothing";
    chat->addMsg({"Lan: chào"});
    // addMsg() takes the whole history, not just the new line. The first line is passed again and
    // must appear once in the label, since the old text is replaced and not extended.
    chat->addMsg({"Lan: chào", "Minh: chơi nào"});
    ASSERT_EQ(chat->getHistoryList()->getInnerContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(chat->getHistoryLabel()->getString(), "Lan: chào\nMinh: chơi nào\n");
    EXPECT_EQ(chat->getHistoryLabel()->getAnchorPoint(), Point2(0, 0)) << "the newest line sits at the bottom";
    chat->addMsg({});
    EXPECT_EQ(chat->getHistoryLabel(), nullptr);

    ChatLayer* again = new ChatLayer({"một", "hai"}, &sends);
    again->onOpen();
    sheet->addChild(again, 10);
    EXPECT_EQ(again->getHistoryLabel()->getString(), "một\nhai\n") << "the history given at construction";
}

TEST_F(ChatLayerTest, LongHistoriesAndHostileLinesBuildBoundedLabels)
{
    const float width = ScreenHost::instance().getVisibleSize().width;
    // The history may fill half the visible height, which is 320 for a screen 640 high.
    const float area = ScreenHost::instance().getVisibleSize().height / 2;
    std::vector<std::string> history;
    for (int i = 0; i < 10000; ++i)
        history.push_back("dòng " + std::to_string(i));
    // Three ways to outgrow the area: too many lines, a word with no place to break, and a long
    // word followed by nothing but spaces.
    const struct {
        const char* why;
        std::vector<std::string> history;
        // The text the label must end with. An empty string matches any ending, so the last row
        // checks only the size limits.
        const char* newest;
    } cases[] = {
        {"10,000 lines", history, "dòng 9999\n"},
        {"one 5,000-byte word", {"Lan: chào", std::string(5000, 'x')}, "xxx\n"},
        {"5,000 bytes of short words", {std::string(2500, 'a') + std::string(2500, ' ')}, ""},
    };
    // All rows share one panel, so each also replaces the label that the row before it left.
    ChatLayer* chat = openChat();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        chat->addMsg(c.history);
        TextLabel* label = chat->getHistoryLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->getContentSize().height, area);
        EXPECT_LE(label->getLineCount(), chat->historyCapacity() + 1);
        for (const auto& line : label->getLayout().lines())
            EXPECT_LE(line.width, width);
        const std::string& text = label->getString();
        // Compares the tail in bytes: for "dòng 9999\n" it takes the last 11, as ò needs two.
        EXPECT_EQ(text.substr(text.size() - std::string(c.newest).size()), c.newest);
    }
    chat->addMsg(history);
    // The newline after the 0 and the text before it make this match the very first line only, not
    // "dòng 10" or "dòng 100".
    EXPECT_EQ(chat->getHistoryLabel()->getString().find("dòng 0\n"), std::string::npos) << "the oldest ran off";
}

TEST_F(ChatLayerTest, KeyboardLiftsThePanelAndDisablesClose)
{
    ChatLayer* chat = openChat();
    ASSERT_TRUE(test.attach(chat->getField()));
    test.advance(0.25);
    // Comes to 160: the panel moves up by the gap between 480, three quarters of 640, and 320. A
    // change to the field's place in the panel changes this number.
    EXPECT_FLOAT_EQ(chat->getPosition().y, 0.75f * 640 - 320) << "the field's top at three quarters of the height";
    EXPECT_FALSE(chat->getCloseButton()->isEnabled());
    test.type("hi");
    ASSERT_TRUE(test.tap(chat->getCloseButton()));  // that tap also puts the keyboard away
    test.frame();
    EXPECT_TRUE(popupShown()) << "close does nothing while the keyboard is up";
    // The tap had two effects to tell apart: the close button ignored it, yet it still ended the
    // editing.
    EXPECT_FALSE(test.input().getAttachedInput());
    test.advance(0.25);
    EXPECT_EQ(chat->getPosition(), Point2(0, 0));
    EXPECT_TRUE(chat->getCloseButton()->isEnabled());
    // The text typed before the keyboard went away must still be in the field and be sent now.
    ASSERT_TRUE(test.tap(chat->getSendButton()));
    EXPECT_EQ(sends.texts, std::vector<std::string>{"hi"});
    ASSERT_TRUE(test.tap(chat->getCloseButton()));
    test.frame();
    EXPECT_FALSE(popupShown());
}

TEST_F(ChatLayerTest, ReturnInTheFieldSendsTheLineAsTheSendButtonDoes)
{
    ChatLayer* chat = openChat();
    ASSERT_TRUE(test.attach(chat->getField()));
    test.pressReturn();
    EXPECT_TRUE(sends.texts.empty()) << "an empty line sends nothing";

    // Return ended the editing even with an empty field, so the field has to be attached again
    // before typing.
    ASSERT_TRUE(test.attach(chat->getField()));
    test.type("Ván nữa nhé");
    test.pressReturn();
    EXPECT_EQ(sends.texts, std::vector<std::string>{"Ván nữa nhé"});
    EXPECT_EQ(chat->getField()->getString(), "");
    EXPECT_FALSE(chat->getField()->isAttached()) << "the editing ended first";
    EXPECT_TRUE(popupShown());
}
