/*
 * Drives a ChangePassPopup with the taps, typing and clock of a TestHost and checks what reaches
 * its delegate. The fixture opens the popup on a running Sheet under tag 98, so a lookup by that
 * tag tells whether it is still there. Each hand-over is appended to the listener's list, and the
 * tests compare its length and texts. Layout is judged by the popup's own position, which moves
 * while some of its fields have the keyboard.
 */
#include "hall/ChangePassPopup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/host/ScreenHost.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"

using namespace platform;

namespace {

// Each entry holds the old, new and repeated password in that order, and entries stay in the order
// they were sent, so an index names one particular press.
struct Listener : ChangePassDelegate {
    std::vector<std::array<std::string, 3>> sent;
    void onSendChangePass(const std::string& o, const std::string& n, const std::string& a) override
    {
        sent.push_back({o, n, a});
    }
};

class ChangePassPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = Sheet::create();
        test.runScreen(sheet);
        popup = new ChangePassPopup(&listener);
        popup->onOpen();
        sheet->addChild(popup, 10, 98);
        test.advance(0.5);
    }

    platform::testing::TestHost test;
    Sheet* sheet = nullptr;
    Listener listener;
    ChangePassPopup* popup = nullptr;
};

TEST_F(ChangePassPopupTest, OkHandsOverTheThreeTextsAsTypedAndStaysOpen)
{
    ASSERT_TRUE(test.tap(popup->getOkButton()));
    ASSERT_EQ(listener.sent.size(), 1u);
    EXPECT_EQ(listener.sent[0], (std::array<std::string, 3>{"", "", ""})) << "no checks of its own";

    // The new and repeated texts differ on purpose, and the texts hold accented letters and an
    // ampersand: the popup must neither compare nor escape them.
    const std::pair<TextInput*, const char*> typed[] = {
        {popup->getOldField(), "cũ 1"}, {popup->getNewField(), "mới&2"}, {popup->getAgainField(), "khác"}};
    for (const auto& [field, text] : typed) {
        ASSERT_TRUE(test.attach(field));
        test.type(text);
        test.detach();
    }
    test.advance(0.3);
    ASSERT_TRUE(test.tap(popup->getOkButton()));
    // A second tap with nothing changed must send again, which makes three entries with the empty
    // one above.
    ASSERT_TRUE(test.tap(popup->getOkButton()));
    ASSERT_EQ(listener.sent.size(), 3u);
    EXPECT_EQ(listener.sent[1], (std::array<std::string, 3>{"cũ 1", "mới&2", "khác"}));
    EXPECT_EQ(listener.sent[2], listener.sent[1]);
    // A frame runs before the lookup so that a removal put off until the next frame would show.
    test.frame();
    EXPECT_EQ(sheet->getChildByTag(98), popup);
    EXPECT_EQ(popup->getOkButton()->getTitleText(), "Đồng Ý");
}

TEST_F(ChangePassPopupTest, FieldsAreMaskedAndHoldThirtyCharacters)
{
    const std::pair<TextInput*, const char*> fields[] = {{popup->getOldField(), "Mật khẩu cũ"},
                                                         {popup->getNewField(), "Mật khẩu mới"},
                                                         {popup->getAgainField(), "Nhập lại mật khẩu mới"}};
    for (const auto& [field, placeholder] : fields) {
        SCOPED_TRACE(placeholder);
        EXPECT_EQ(field->getPlaceholder(), placeholder);
        ASSERT_TRUE(test.attach(field));
        // The limit counts characters, not bytes: 29 letters plus "ư" make 30 characters but 31
        // bytes in UTF-8, so "ư" is kept whole and "xy" is dropped. The mask likewise shows one
        // star for each character.
        test.type(std::string(29, 'a') + "ưxy");
        test.detach();
        test.advance(0.3);
        EXPECT_EQ(field->getString(), std::string(29, 'a') + "ư");
        EXPECT_EQ(field->getDisplayedText(), std::string(30, '*'));
    }
}

TEST_F(ChangePassPopupTest, OnlyTheNewAndRepeatFieldsLiftOverTheKeyboard)
{
    const float H = ScreenHost::instance().getVisibleSize().height;
    const struct {
        const char* why;
        TextInput* field;
        bool lifts;
    } cases[] = {
        {"old", popup->getOldField(), false},
        {"new", popup->getNewField(), true},
        {"repeat", popup->getAgainField(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(test.attach(c.field));
        test.advance(0.25);
        // A lifted popup moves by just what brings the field to three quarters of the visible
        // height: with a height of 400 and a field at 120, it sits at 300 - 120 = 180.
        EXPECT_FLOAT_EQ(popup->getPosition().y, c.lifts ? 0.75f * H - c.field->getPosition().y : 0.0f);
        // Turns the field's world centre into the world height of its anchor point. With an anchor
        // of 0.5 nothing is subtracted; with 0 it is half the height, which gives the bottom edge.
        EXPECT_NEAR(c.field->getWorldCenter().y - c.field->getContentSize().height * (0.5f - c.field->getAnchorPoint().y),
                    c.lifts ? 0.75f * H : c.field->getPosition().y, 0.5f);
        test.detach();
        // The popup has to be back at 0 before the next field, since the expected lift is measured
        // from there.
        test.advance(0.25);
        EXPECT_FLOAT_EQ(popup->getPosition().y, 0.0f);
    }
}

TEST_F(ChangePassPopupTest, CancelClosesWithoutSending)
{
    ASSERT_TRUE(test.tap(popup->getCancelButton()));
    test.frame();
    EXPECT_EQ(sheet->getChildByTag(98), nullptr);
    EXPECT_TRUE(listener.sent.empty());
    EXPECT_EQ(test.findByType<ChangePassPopup>(), nullptr);
}

}  // namespace

TEST_F(ChangePassPopupTest, ReturnInAnyFieldHandsOverTheThreeTextsAsOkDoes)
{
    popup->getOldField()->setString("cũ");
    popup->getNewField()->setString("mới");
    popup->getAgainField()->setString("mới");
    const std::pair<TextInput*, const char*> fields[] = {
        {popup->getOldField(), "old"}, {popup->getNewField(), "new"}, {popup->getAgainField(), "again"}};
    for (const auto& [field, name] : fields) {
        SCOPED_TRACE(name);
        // Emptied on each round so that a count of one proves this field's Return sent the texts.
        listener.sent.clear();
        ASSERT_TRUE(test.attach(field));
        test.pressReturn();
        ASSERT_EQ(listener.sent.size(), 1u);
        EXPECT_EQ(listener.sent[0], (std::array<std::string, 3>{"cũ", "mới", "mới"}));
        // Return also ends the editing, so no detach is needed before the next field is attached.
        EXPECT_FALSE(field->isAttached());
        test.advance(0.3);
    }
    EXPECT_EQ(sheet->getChildByTag(98), popup) << "stays open for the server's answer, as after OK";
}
