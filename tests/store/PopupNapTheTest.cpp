// The scratch-card form against a local game server: what reaches the server, when, and what never
// leaves the form.
#include "store/PopupNapThe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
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
#include "store/StoreService.h"
#include "tests/store/StoreFormFixture.h"
#include "tests/support/Dialogs.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"

using namespace platform;
using Bytes = PayloadBuffer::Bytes;

namespace {

// The wire form written out by hand: a text is its 16-bit byte count, big-endian, then its bytes.
Bytes text(const std::string& s)
{
    Bytes out;
    // High byte first, then the low byte. "s" becomes 00 01 73. The count is of bytes, not
    // characters: 29 digits followed by the two-byte "ư" are thirty characters but give a count of
    // 31.
    out.push_back(static_cast<uint8_t>(s.size() >> 8));
    out.push_back(static_cast<uint8_t>(s.size()));
    for (char ch : s)
        out.push_back(static_cast<uint8_t>(ch));
    return out;
}
Bytes int32(uint32_t v)
{
    // Most significant byte first, so card type 5 becomes 00 00 00 05.
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}
Bytes cat(std::initializer_list<Bytes> parts)
{
    // Joins the parts in the order given with nothing between them, so that order is the field
    // order of the expected message.
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Types into the two fields, presses a control and compares the server's record with bytes built
// by the helpers above. Those are written independently of the client's own encoder, so a mistake
// there cannot cancel itself out.
class PopupNapTheTest : public storetest::StoreFormTest {
protected:
    // The title is what the player reads, while the card type is the number that goes to the
    // server. The form takes them as a pair and the tests choose both.
    PopupNapThe* open(const std::string& title, int cardType) { return show(new PopupNapThe(title, cardType)); }
    void fill(TextInput* field, const std::string& typed) { retype(field, typed); }
    // The list grows over the whole test, which is why the looping tests count along with it.
    std::vector<peer::PeerRequest> cashinsSoFar() { return sentSoFar("client_cashin"); }
};

// Each row opens a new form and expects one more request. The second row proves that spaces,
// quotes and a backslash go out as typed, and the third that each field keeps at most thirty
// characters.
TEST_F(PopupNapTheTest, SendsTheCodeTheSerialAndTheIssuerAsTypedThenCloses)
{
    const struct {
        const char* title;
        int cardType;
        // The serial comes first here as it does in the form, but the message carries the code
        // first.
        std::string serial, code;
        std::string sentSerial, sentCode;
    } cases[] = {
        {"NẠP BẰNG THẺ VIETTEL", 2, "10001234567", "712345678901", "10001234567", "712345678901"},
        {"NẠP BẰNG THẺ MOBIFONE", 0, " 0012 ", "ab\"c\\đ", " 0012 ", "ab\"c\\đ"},  // untrimmed, unchecked
        {"NẠP BẰNG THẺ FPT ONLINE", 5, std::string(31, '9'), std::string(29, '1') + "ưx", std::string(30, '9'),
         std::string(29, '1') + "ư"},  // thirty characters, not bytes
        {"NẠP BẰNG THẺ VTC ONLINE", 4, "s", "c", "s", "c"},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PopupNapThe* form = open(c.title, c.cardType);
        EXPECT_NE(test.findByText(c.title), nullptr) << "the row's title heads the form";
        fill(form->getSerialField(), c.serial);
        fill(form->getCodeField(), c.code);
        ASSERT_TRUE(test.tap(form->getOkButton()));
        // Checked straight after the tap, with no frame in between, so the closing cannot depend
        // on an answer from the server.
        EXPECT_FALSE(shown()) << "closed at once, waiting for nothing";
        test.frame();

        const auto cashins = cashinsSoFar();
        ASSERT_EQ(cashins.size(), ++sent);
        EXPECT_TRUE(cashins.back().hasData);
        // Code, serial, card type, in that order. In the third row the serial is cut from 31 nines
        // to 30 and the code loses its final "x", so both length prefixes are checked against the
        // shortened text.
        EXPECT_EQ(cashins.back().data, cat({text(c.sentCode), text(c.sentSerial), int32(c.cardType)}));
    }
}

// The serial is checked before the code: with both empty, the message names the serial. One
// message appears at a time, even when two fields are missing.
TEST_F(PopupNapTheTest, AnEmptyFieldIsNamedAndNothingIsSent)
{
    const struct {
        const char* why;
        const char* serial;
        const char* code;
        const char* said;
    } cases[] = {
        {"neither", "", "", "Bạn chưa nhập số seri."},
        {"the serial only", "10001234", "", "Bạn chưa nhập mã thẻ."},
        {"the code only", "", "712345", "Bạn chưa nhập số seri."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PopupNapThe* form = open("NẠP BẰNG THẺ VINAPHONE", 1);
        // A field with no text for this row is left as the new form made it, so the check meets a
        // field that was never touched.
        if (*c.serial)
            fill(form->getSerialField(), c.serial);
        if (*c.code)
            fill(form->getCodeField(), c.code);
        ASSERT_TRUE(test.tap(form->getOkButton()));
        test.frame();
        const auto boxes = testsupport::openBoxes(test);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->getMessage(), c.said);
        EXPECT_TRUE(shown()) << "the form stays for the missing field";
        EXPECT_TRUE(cashinsSoFar().empty());
        EXPECT_EQ(form->getSerialField()->getString(), c.serial) << "nothing typed is lost";
        // A refused form must not mark the service as waiting, since no request went out that
        // could be answered.
        EXPECT_FALSE(StoreService::instance().isAwaitingAnswer());
        // The box has to go before the next row, which expects to find exactly one.
        boxes[0]->onClose();
        test.frame();
        ASSERT_TRUE(test.tap(form->getCancelButton()));
        test.frame();
        EXPECT_FALSE(shown());
    }
    EXPECT_TRUE(cashinsSoFar().empty()) << "cancelling sends nothing either";
}

// The same round is run for each field, because they sit at different heights and yet both must
// end at the same level. Both are filled beforehand, so a press that got through would really send
// a request.
TEST_F(PopupNapTheTest, TheKeyboardLiftsTheFormAndDisablesBothButtons)
{
    PopupNapThe* form = open("NẠP BẰNG THẺ VIETTEL", 2);
    fill(form->getSerialField(), "10001234");
    fill(form->getCodeField(), "712345");
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    for (TextInput* field : {form->getSerialField(), form->getCodeField()}) {
        SCOPED_TRACE(field->getPlaceholder());
        ASSERT_TRUE(test.attach(field));
        // Long enough for the whole lift, so the position can be compared with its final value.
        test.advance(0.25);
        EXPECT_NEAR(field->getWorldCenter().y, 0.75f * v.height, 0.5f) << "the field sits at three quarters of the height";
        EXPECT_FALSE(form->getOkButton()->isEnabled());
        EXPECT_FALSE(form->getCancelButton()->isEnabled());

        // The tap that closes the keyboard lands on the lifted "Nạp Chip" and must press nothing.
        ASSERT_TRUE(test.tap(form->getOkButton()));
        EXPECT_FALSE(field->isAttached());
        test.frame();
        EXPECT_TRUE(shown());
        EXPECT_TRUE(cashinsSoFar().empty());
        EXPECT_FALSE(form->getOkButton()->isEnabled()) << "still on its way back";

        // The way back takes no longer than the lift. Only after it do the buttons come on again,
        // which the next field's round relies on.
        test.advance(0.25);
        EXPECT_FLOAT_EQ(form->getContent()->getPosition().y, v.height / 2) << "back in place";
        EXPECT_TRUE(form->getOkButton()->isEnabled());
        EXPECT_TRUE(form->getCancelButton()->isEnabled());
    }

    // From one field straight to the other: the buttons stay off in between.
    ASSERT_TRUE(test.attach(form->getSerialField()));
    test.advance(0.25);
    ASSERT_TRUE(test.attach(form->getCodeField()));
    // Twice the time of one move. If leaving the serial field still led to the buttons being
    // enabled, it would show by now, while the code field has the keyboard.
    test.advance(0.5);
    EXPECT_FALSE(form->getOkButton()->isEnabled());
    EXPECT_NEAR(form->getCodeField()->getWorldCenter().y, 0.75f * v.height, 0.5f);
    test.detach();
    test.advance(0.25);
    ASSERT_TRUE(test.tap(form->getOkButton()));
    // One request in the whole test: the two taps on the lifted button added none.
    EXPECT_EQ(cashinsSoFar().size(), 1u);
}

TEST_F(PopupNapTheTest, TheCardStaysOffTheLogAndTheCodeOffTheScreen)
{
    // Long digit strings, so that finding one in a log line cannot be a coincidence.
    const std::string serial = "58120044731", code = "904417762205";
    // Capturing starts before the form exists, so typing and opening are covered as well as
    // sending.
    LogCapture log;
    PopupNapThe* form = open("NẠP BẰNG THẺ VIETTEL", 2);
    fill(form->getSerialField(), serial);
    fill(form->getCodeField(), code);
    // One star for each character. The byte length can stand for the character count here because
    // the code is plain digits.
    EXPECT_EQ(form->getCodeField()->getDisplayedText(), std::string(code.size(), '*'));
    EXPECT_EQ(form->getSerialField()->getDisplayedText(), serial) << "the serial is printed on the card for all to read";
    ASSERT_TRUE(test.tap(form->getOkButton()));
    test.frame();
    ASSERT_EQ(cashinsSoFar().size(), 1u);
    // Without a line known to be there, an empty capture would pass the loop below and prove
    // nothing.
    EXPECT_TRUE(log.contains("client_cashin")) << "the request itself is logged, by its command";
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find(serial), std::string::npos) << line;
    }
}

// Removed 0.1 seconds after the keyboard came up, while the form is still being lifted and a field
// is in use. The wait afterwards gives leftover movement or input a chance to run.
TEST_F(PopupNapTheTest, TakenDownWithItsKeyboardUpItLeavesNothingRunning)
{
    // The hub goes (a refused conversion, the host closing it) while the player is typing.
    PopupNapThe* form = open("NẠP BẰNG THẺ VIETTEL", 2);
    ASSERT_TRUE(test.attach(form->getCodeField()));
    test.type("1234");
    test.advance(0.1);
    sheet->removeChildByTag(kFormTag);
    test.advance(0.5);
    EXPECT_EQ(test.findByType<PopupNapThe>(), nullptr);
    // Both fields must be gone along with the form, including the one the keyboard was attached
    // to.
    EXPECT_EQ(test.findByType<TextInput>(), nullptr);
    EXPECT_TRUE(cashinsSoFar().empty());
}

// Runs apart from the fixture, on its own host with an offscreen renderer, and needs no game
// server because the form is drawn but not submitted.
TEST(PopupNapTheScreenshot, TheFormOverAScreen)
{
    platform::testing::TestHost host;
    RenderServices::install();
    auto renderer = TreeRenderer::offscreen(*host.host().view());
    ASSERT_TRUE(renderer);
    host.host().setRenderer(renderer);
    const std::filesystem::path dir = platform::testing::shotFolder("store");

    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    auto* form = new PopupNapThe("NẠP BẰNG THẺ VIETTEL", 2);
    form->onOpen();
    sheet->addChild(form, 10);
    host.advance(0.5);
    ASSERT_TRUE(host.attach(form->getSerialField()));
    host.type("10001234567");
    // The keyboard is closed and the form given half a second to come down, so the picture shows
    // it at rest with the serial filled in.
    host.detach();
    host.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(host, (dir / "scratch-card.png").string()), 8u) << "a real picture, not a blank frame";

    // Ended and stepped one frame while the render services are still installed, and uninstalled
    // only afterwards.
    host.host().end();
    host.frame();
    ScreenCapture::instance().reset();
    RenderServices::uninstall();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}

}  // namespace

// Return has to work while the keyboard is up, which is exactly when the form's buttons are
// disabled. It therefore submits in a state where tapping the button would not.
TEST_F(PopupNapTheTest, ReturnInEitherFieldSubmitsAsTheButtonDoes)
{
    size_t sent = 0;
    for (const bool inCode : {false, true}) {
        SCOPED_TRACE(inCode ? "code field" : "serial field");
        PopupNapThe* form = open("NẠP BẰNG THẺ VIETTEL", 2);
        fill(form->getSerialField(), "10001234567");
        fill(form->getCodeField(), "712345678901");
        // Filling is finished before the chosen field is attached again, so both rounds submit the
        // same values and differ only in where Return is pressed.
        ASSERT_TRUE(test.attach(inCode ? form->getCodeField() : form->getSerialField()));
        test.pressReturn();
        EXPECT_FALSE(shown());
        test.frame();
        const auto cashins = cashinsSoFar();
        ASSERT_EQ(cashins.size(), ++sent);
        // The message is the same from either field: code, serial, then the card type 2.
        EXPECT_EQ(cashins.back().data, cat({text("712345678901"), text("10001234567"), int32(2)}));
    }
}
