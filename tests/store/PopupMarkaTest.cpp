// The prepaid-currency form against a local game server: which amounts are sent, which are refused
// and with what words, and the keyboard.
#include "store/PopupMarka.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "net/SFSConnection.h"
#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/room/RoomServerClient.h"
#include "platform/render/TreeRenderer.h"
#include "platform/store/DecodedImage.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/TestHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "tests/store/StoreFormFixture.h"
#include "tests/support/WireBytes.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"

using namespace platform;
using Bytes = PayloadBuffer::Bytes;

namespace {

using testsupport::float64;

// Each test opens the form with a chosen balance, presses its controls and then reads what the
// local server received. The form, the balance and the request history are the state the checks
// compare.
class PopupMarkaTest : public storetest::StoreFormTest {
protected:
    // The balance is stored before the form is built, because the opening words and the prefilled
    // amount are taken from it at that time. A later change to the balance leaves both as they
    // were.
    PopupMarka* open(double balance)
    {
        GVariables::m_Marka = balance;
        return show(new PopupMarka());
    }
    // Returns the history of the whole test, not just the requests since the last call. Tests that
    // open several forms therefore keep a running total to compare with its size.
    std::vector<peer::PeerRequest> addchipsSoFar() { return sentSoFar("client_addchip"); }
};

// The balance stays at 5000 for every row, so the accepted range is 1000 to 5000 with both ends
// included. A number outside it gets a message naming the limit it broke, while text that is not
// plain digits leaves the opening words untouched.
TEST_F(PopupMarkaTest, AmountsWithinTheBalanceAreSentAndOthersRefused)
{
    const std::string opening = "Bạn đang có: 5.000 Marka";
    const std::string minimum = "Nạp tối thiểu 1000 Marka";
    const std::string tooMuch = "Không nạp quá 5.000 Marka";
    const struct {
        const char* typed;
        double sent;           // 0: nothing goes to the server
        std::string message;   // what the form says afterwards, when it stays
    } cases[] = {
        {"999", 0, minimum},
        {"1000", 1000, ""},
        {"5000", 5000, ""},
        {"0005000", 5000, ""},     // leading zeros read as the number they spell
        {"5001", 0, tooMuch},
        {"9999999", 0, tooMuch},
        {"123456789012345", 0, tooMuch},  // fifteen digits fit whatever the balance
        {"0", 0, minimum},
        {"12a", 0, opening},       // not a number: nothing at all, not even a word
        {" 100", 0, opening},
        {"100 ", 0, opening},
        {"-1000", 0, opening},
        {"1e4", 0, opening},
        {"", 0, opening},
    };
    // Running total of accepted rows. It is 0 after "999", 1 after "1000", 2 after "5000" and 3
    // after "0005000", then stays at 3 because the remaining rows are refused.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        PopupMarka* form = open(5000);
        EXPECT_EQ(form->getMessage()->getString(), opening);
        retype(form->getAmountField(), c.typed);
        // Proves that the field took the text as typed. Without this, a row such as "12a" could
        // pass because the field had filtered it and not because the form refused it.
        ASSERT_EQ(form->getAmountField()->getString(), c.typed);
        ASSERT_TRUE(test.tap(form->getOkButton()));
        test.frame();
        const auto addchips = addchipsSoFar();
        if (c.sent > 0) {
            EXPECT_FALSE(shown());
            ASSERT_EQ(addchips.size(), ++sent);
            // The whole payload is compared, so the amount must travel as one float64 with nothing
            // before or after it.
            EXPECT_EQ(addchips.back().data, float64(c.sent));
            continue;
        }
        // An unchanged total shows that the refused press sent nothing, even though earlier rows
        // of the same test did send.
        EXPECT_EQ(addchips.size(), sent);
        ASSERT_TRUE(shown()) << "a refused amount leaves the form open";
        EXPECT_EQ(form->getMessage()->getString(), c.message);
        // A refused form is still up and has to be cancelled before the next row opens its own.
        ASSERT_TRUE(test.tap(form->getCancelButton()));
        test.frame();
        EXPECT_FALSE(shown());
    }
    EXPECT_EQ(addchipsSoFar().size(), sent) << "cancelling sends nothing";
}

// With a balance of 500 the two limits contradict each other and no amount can pass. 700 breaks
// both, being under 1000 and over 500, and the minimum is the one reported. 1000 meets the minimum
// and then fails on the balance.
TEST_F(PopupMarkaTest, UnderTheMinimumAndOverTheBalanceTheMinimumIsWhatStays)
{
    PopupMarka* form = open(500);
    EXPECT_EQ(form->getMessage()->getString(), "Bạn đang có: 500 Marka");
    retype(form->getAmountField(), "700");
    ASSERT_TRUE(test.tap(form->getOkButton()));
    EXPECT_EQ(form->getMessage()->getString(), "Nạp tối thiểu 1000 Marka");
    retype(form->getAmountField(), "1000");
    ASSERT_TRUE(test.tap(form->getOkButton()));
    EXPECT_EQ(form->getMessage()->getString(), "Không nạp quá 500 Marka");
    EXPECT_TRUE(addchipsSoFar().empty());
}

// The field starts with the balance rounded to a whole number, so pressing the button at once
// converts it. The rows cover large values, both sides of the minimum, and fractions that round
// down or up.
TEST_F(PopupMarkaTest, OpensOnTheWholeBalanceWhichOneTapConverts)
{
    // 1500.4 is prefilled as 1500, which the balance covers, so it is sent. 1500.6 becomes 1501,
    // which is more than the balance, so the untouched form is refused. The two largest balances
    // are exact as doubles, so their digits can be compared literally.
    const struct {
        double balance;
        const char* message;
        const char* field;
        double sent;  // what "Nạp Chip" sends at once; 0: nothing
    } cases[] = {
        {123456, "Bạn đang có: 123.456 Marka", "123456", 123456},
        {12345678, "Bạn đang có: 12.345.678 Marka", "12345678", 12345678},  // past seven digits, in one go
        {999999999999999, "Bạn đang có: 999.999.999.999.999 Marka", "999999999999999", 999999999999999},
        {1e20, "Bạn đang có: 100.000.000.000.000.000.000 Marka", "100000000000000000000", 1e20},
        {1000, "Bạn đang có: 1.000 Marka", "1000", 1000},
        {999, "Bạn đang có: 999 Marka", "999", 0},
        {0, "Bạn đang có: 0 Marka", "0", 0},
        {1500.4, "Bạn đang có: 1.500.4 Marka", "1500", 1500},
        {1500.6, "Bạn đang có: 1.500.6 Marka", "1501", 0},  // the prefill rounds above the balance
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PopupMarka* form = open(c.balance);
        EXPECT_EQ(form->getMessage()->getString(), c.message);
        EXPECT_EQ(form->getAmountField()->getString(), c.field);
        EXPECT_EQ(form->getAmountField()->getPlaceholder(), "0");
        ASSERT_TRUE(test.tap(form->getOkButton()));
        test.frame();
        const auto addchips = addchipsSoFar();
        if (c.sent > 0) {
            ASSERT_EQ(addchips.size(), ++sent);
            EXPECT_EQ(addchips.back().data, float64(c.sent));
            EXPECT_FALSE(shown());
        } else {
            EXPECT_EQ(addchips.size(), sent);
            // The rows that send nothing, 999, 0 and 1500.6, leave the form open, so it is taken
            // down here before the next balance is tried.
            ASSERT_TRUE(test.tap(form->getCancelButton()));
            test.frame();
        }
    }
}

TEST_F(PopupMarkaTest, TheCheckUsesTheBalanceAsItIsWhenPressed)
{
    // Opened before the hub's balance request came back: the words are old, the check is not.
    PopupMarka* form = open(0);
    // 20000 would be over the balance of 0 the form opened with. It goes through because the
    // balance is raised before the press and the check reads it then, not a copy kept from
    // opening.
    retype(form->getAmountField(), "20000");
    GVariables::m_Marka = 20000;
    ASSERT_TRUE(test.tap(form->getOkButton()));
    test.frame();
    const auto addchips = addchipsSoFar();
    ASSERT_EQ(addchips.size(), 1u);
    EXPECT_EQ(addchips[0].data, float64(20000));
}

TEST_F(PopupMarkaTest, TheKeyboardLiftsTheFormAndDisablesBothButtons)
{
    PopupMarka* form = open(8000);
    TextInput* field = form->getAmountField();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    ASSERT_TRUE(test.attach(field));
    // Part of the lift only: the buttons must be off already while the form is still moving. The
    // further 0.15 seconds below complete it, 0.25 in total.
    test.advance(0.1);
    EXPECT_FALSE(form->getOkButton()->isEnabled()) << "off from the moment the keyboard is up";
    EXPECT_FALSE(form->getCancelButton()->isEnabled());
    test.advance(0.15);
    // The lift is measured at the field, not at the form: the field's centre ends at three
    // quarters of the visible height, within half a unit.
    EXPECT_NEAR(field->getWorldCenter().y, 0.75f * v.height, 0.5f);
    EXPECT_FLOAT_EQ(form->getContent()->getPosition().x, v.width / 2) << "only upwards";

    ASSERT_TRUE(test.tap(form->getCancelButton()));  // closes the keyboard, nothing else
    test.frame();
    EXPECT_FALSE(field->isAttached());
    EXPECT_TRUE(shown());
    // The keyboard is closed but the form has not returned yet, so this press must do nothing. It
    // would otherwise send the prefilled 8000.
    ASSERT_TRUE(test.tap(form->getOkButton()));
    EXPECT_TRUE(addchipsSoFar().empty()) << "pressed on its way back";

    // Once the form has had its time to return, both buttons work again. The single request
    // counted at the end also shows that neither earlier tap sent anything.
    test.advance(0.25);
    EXPECT_FLOAT_EQ(form->getContent()->getPosition().y, v.height / 2);
    EXPECT_TRUE(form->getOkButton()->isEnabled());
    EXPECT_TRUE(form->getCancelButton()->isEnabled());
    ASSERT_TRUE(test.tap(form->getOkButton()));
    test.frame();
    const auto addchips = addchipsSoFar();
    ASSERT_EQ(addchips.size(), 1u);
    EXPECT_EQ(addchips[0].data, float64(8000));
}

TEST_F(PopupMarkaTest, TakenDownWithItsKeyboardUpItLeavesNothingRunning)
{
    PopupMarka* form = open(8000);
    ASSERT_TRUE(test.attach(form->getAmountField()));
    // The form is removed at 0.1 seconds, in the middle of its lift. The half second that follows
    // outlasts the movement, so a step still aimed at the removed form would run within this test.
    test.advance(0.1);
    sheet->removeChildByTag(kFormTag);
    test.advance(0.5);
    EXPECT_EQ(test.findByType<PopupMarka>(), nullptr);
    EXPECT_TRUE(addchipsSoFar().empty());
}

// A plain test with its own host, because this one needs an offscreen renderer. It sets up by hand
// what the fixture otherwise provides and has to undo it at the end.
TEST(PopupMarkaScreenshot, TheFormOverAScreen)
{
    platform::testing::TestHost host;
    // Render services are installed before the renderer is made and uninstalled last, after the
    // host has ended and had one more frame.
    RenderServices::install();
    auto renderer = TreeRenderer::offscreen(*host.host().view());
    ASSERT_TRUE(renderer);
    host.host().setRenderer(renderer);
    const std::filesystem::path dir = platform::testing::shotFolder("store");

    GVariables::m_Marka = 125000;
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    auto* form = new PopupMarka();
    form->onOpen();
    sheet->addChild(form, 10);
    host.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(host, (dir / "prepaid-currency.png").string()), 8u) << "a real picture, not a blank frame";

    // The balance is a static that outlives this test, so it is put back to 0 for whichever test
    // runs next.
    GVariables::m_Marka = 0;
    host.host().end();
    host.frame();
    ScreenCapture::instance().reset();
    RenderServices::uninstall();
    // The folder is deleted unless the run was asked to keep its pictures.
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}

}  // namespace

TEST_F(PopupMarkaTest, ReturnInTheAmountSubmitsAsTheButtonDoes)
{
    PopupMarka* form = open(5000);
    ASSERT_TRUE(test.attach(form->getAmountField()));
    // The field opens with "5000", so its four characters are erased first. Otherwise "999" would
    // be added to the prefilled amount.
    test.erase(static_cast<int>(form->getAmountField()->getCharacterCount()));
    test.type("999");
    test.pressReturn();
    EXPECT_TRUE(shown()) << "under the minimum: refused, as by the button";
    test.frame();
    EXPECT_TRUE(addchipsSoFar().empty());

    ASSERT_TRUE(test.attach(form->getAmountField()));
    // The refused "999" is still in the field, hence three characters to erase before the new
    // amount.
    test.erase(3);
    test.type("2000");
    test.pressReturn();
    // Checked before the next frame: Return submits and closes the form within the key press.
    EXPECT_FALSE(shown());
    test.frame();
    const auto addchips = addchipsSoFar();
    ASSERT_EQ(addchips.size(), 1u);
    EXPECT_EQ(addchips[0].data, float64(2000));
}
