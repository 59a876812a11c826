/*
 * Drives the registration screen through the fixture's host and compares what the player sees with
 * what the web peer received. A typical test shows the scene, fills the four fields, presses the
 * register button and calls settle() until the reply has been handled, then looks at the message
 * box, the global session values and the two stores. Tests that loop over cases show the scene
 * again each round, which gives them an empty form and no box from the round before.
 */
#include "hall/RegistScene.h"

#include "hall/IdentityApi.h"
#include "hall/LoginScene.h"
#include "platform/base/DebugLog.h"
#include "tests/hall/SignInFixture.h"

using platform::CredentialStore;
using platform::PrefStore;

namespace signin {
namespace {

class RegistSceneTest : public SignInTest {
protected:
    // The base SetUp has to run first: it sets m_bStartApp to true and opens an empty preference
    // file, so values written before it would be lost.
    void SetUp() override
    {
        SignInTest::SetUp();
        GVariables::m_bStartApp = false;  // scene 1 here is the one the player comes back to
        PrefStore::instance().setBool(LoginScene::kRunBefore, true);
    }
    // The two passwords are separate arguments because the form sends both, as password and
    // confirm_password.
    void fillForm(const std::string& account, const std::string& pass, const std::string& again,
                  const std::string& email)
    {
        fill("account", account);
        fill("password", pass);
        fill("repeat", again);
        fill("email", email);
    }
};

// Compares the request body byte for byte, so field order and escaping count too. In "a&b=c d ư"
// the & becomes %26, the = becomes %3D, a space becomes %20 and not a plus sign, and "ư" becomes
// its two UTF-8 bytes, %C6%B0. The gate depends on indexPartner: 0 gives 33, 1 gives 06, 5 gives
// 116, and with 2 the parameter is left out altogether.
TEST_F(RegistSceneTest, TheFormGoesAsTypedWithTheGateOfThePartner)
{
    const struct {
        const char* why;
        int partner;
        const char* account;
        const char* pass;
        const char* email;
        std::string body;
    } cases[] = {
        {"empty fields still go", 0, "", "", "",
         "username=&password=&confirm_password=&email=&chkAgreement=1&device=1&gate=33"},
        {"partner 1", 1, "a&b=c d ư", "p w", "x@y",
         "username=a%26b%3Dc%20d%20%C6%B0&password=p%20w&confirm_password=p%20w&email=x%40y&chkAgreement=1&device=1&gate=06"},
        {"partner 5", 5, "u", "p", "", "username=u&password=p&confirm_password=p&email=&chkAgreement=1&device=1&gate=116"},
        {"partner 2: no gate", 2, "v", "p", "", "username=v&password=p&confirm_password=p&email=&chkAgreement=1&device=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::indexPartner = c.partner;
        // Without this, requests from earlier cases would still be counted and the check for
        // exactly one would fail from the second case on.
        peer->clearLog();
        show(kSceneRegist);
        fillForm(c.account, c.pass, c.pass, c.email);
        host.press(button("register")->getWorldCenter());
        EXPECT_FALSE(overlayShown()) << "nothing until the touch ends on the button";
        host.release(button("register")->getWorldCenter());
        EXPECT_TRUE(overlayShown());
        ASSERT_TRUE(settle());
        const auto sent = peer->requestsTo("/users/register");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].params.find("username")->second, c.account) << "decoded back to what was typed";
        EXPECT_FALSE(overlayShown());
    }
    // The empty form was the service's to judge: its refusal is what the player saw.
    EXPECT_EQ(current(), kSceneRegist);
}

// Limits count characters, not bytes. For a limit of 30 the test types 29 times "a" and then "ư",
// which makes 30 characters in 31 bytes, and a byte count would have refused the last one.
TEST_F(RegistSceneTest, EachFieldTakesItsLengthAndTheTwoPasswordsAreMasked)
{
    const struct {
        const char* name;
        const char* placeholder;
        size_t limit;
        bool masked;
    } cases[] = {
        {"account", "Tài khoản", 30, false},
        {"password", "Mật khẩu", 30, true},
        {"repeat", "Nhập lại mật khẩu", 30, true},
        {"email", "Email", 50, false},
    };
    show(kSceneRegist);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TextInput* f = field(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getPlaceholder(), c.placeholder);
        EXPECT_EQ(f->getString(), "") << "a new visit starts empty";
        ASSERT_TRUE(host.attach(f));
        host.type(std::string(c.limit - 1, 'a') + "ư");
        EXPECT_EQ(f->getCharacterCount(), c.limit);
        host.type("b");
        EXPECT_EQ(f->getCharacterCount(), c.limit) << "one past the limit is refused";
        // "ư" is two bytes long, so the last two bytes show that the extra "b" neither got in nor
        // pushed out the final letter.
        EXPECT_EQ(f->getString().substr(f->getString().size() - 2), "ư");
        // A masked field shows one asterisk per character, 30 for 30, and an unmasked one must
        // not. Comparing the result with c.masked covers both in one line.
        EXPECT_EQ(f->getDisplayedText() == std::string(c.limit, '*'), c.masked);
        host.detach();
    }
}

TEST_F(RegistSceneTest, ARegistrationKeepsTheAccountAndLeadsBackToSignIn)
{
    for (const bool remembering : {false, true}) {
        SCOPED_TRACE(remembering ? "remembering on" : "remembering off");
        // Each round registers another name, so the stored name checked below cannot be a leftover
        // from the round before.
        const std::string account = remembering ? "Hưng" : "Thảo";
        PrefStore::instance().setBool(LoginScene::kRemember, remembering);
        show(kSceneRegist);
        fillForm(account, "mật khẩu", "mật khẩu", "h@x");
        pressOn(button("register"));
        ASSERT_TRUE(settle());
        host.frame();

        AlertPopup* done = onlyBox();
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->getKind(), 14);
        EXPECT_EQ(done->getMessage(), IdentityApi::kRegistered);
        EXPECT_EQ(done->getCloseButton(), nullptr) << "its OK is the only way on";
        EXPECT_EQ(current(), kSceneRegist);
        EXPECT_GT(GVariables::m_iPellavoId, 1003);
        EXPECT_FALSE(GVariables::m_sSid.empty());
        // Opening the same file again makes the check read what was saved to disk, not just what
        // is held in memory.
        PrefStore::instance().open(folder + "/prefs.json");
        EXPECT_EQ(PrefStore::instance().getString(LoginScene::kName), account);
        EXPECT_EQ(PrefStore::instance().getBool(LoginScene::kRemember), remembering) << "untouched";
        EXPECT_EQ(CredentialStore::instance().get(LoginScene::kPass), "mật khẩu");

        ASSERT_TRUE(host.tap(done->getOkButton()));
        host.frame();
        EXPECT_EQ(current(), kSceneLogin);
        EXPECT_EQ(field("account")->getString(), account);
        // The password is stored in both rounds, yet the sign-in form fills it in only when
        // remembering is on.
        EXPECT_EQ(field("password")->getString(), remembering ? "mật khẩu" : "");
        EXPECT_EQ(sentTo("/users/login"), 0u) << "registering signs nobody in";
    }
}

// Whatever goes wrong, one box of kind 0 appears, the typed account stays in the form and neither
// store is written. In the 503 case the body alone would pass for a success, so it shows that the
// HTTP status is judged first. A refusal without err and a reply that is not JSON both give a box
// with empty text.
TEST_F(RegistSceneTest, ARefusedOrFailedRegistrationShowsWhyAndKeepsTheForm)
{
    const struct {
        const char* why;
        int status;
        const char* body;
        const char* message;
    } cases[] = {
        {"refused", 200, R"({"status":0,"err":"Tên đã có"})", "Tên đã có"},
        {"refused without err", 200, R"({"status":0})", ""},
        {"not JSON", 200, "<html>", ""},
        {"server error", 503, R"({"status":1,"sid":"r","uid":9})", "HTTP status 503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        peer->setReply("/users/register", {c.status, c.body});
        show(kSceneRegist);
        fillForm("lan2", "p", "p", "");
        pressOn(button("register"));
        ASSERT_TRUE(settle());
        host.frame();
        ASSERT_NE(onlyBox(), nullptr);
        EXPECT_EQ(onlyBox()->getMessage(), c.message);
        EXPECT_EQ(onlyBox()->getKind(), 0);
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(field("account")->getString(), "lan2");
        EXPECT_EQ(PrefStore::instance().getString(LoginScene::kName), "");
        EXPECT_EQ(CredentialStore::instance().get(LoginScene::kPass), "");
    }

    // The earlier cases all got an answer from the peer. Here the connection itself fails, and
    // since the wording comes from the web client the test asks only that there is some. TearDown
    // puts the settings back.
    Settings::instance().m_sIdentityBase = "http://127.0.0.1:1";  // nobody listens there
    show(kSceneRegist);
    pressOn(button("register"));
    ASSERT_TRUE(settle());
    host.frame();
    ASSERT_NE(onlyBox(), nullptr);
    EXPECT_FALSE(onlyBox()->getMessage().empty()) << "the client's own error text";
}

TEST_F(RegistSceneTest, CancelAndTheBackKeyReturnToSignIn)
{
    show(kSceneRegist);
    host.press(button("cancel")->getWorldCenter());
    host.release({0, 0});
    EXPECT_EQ(current(), kSceneRegist) << "a touch that left the button does nothing";
    host.press(button("cancel")->getWorldCenter());
    host.release(button("cancel")->getWorldCenter());
    EXPECT_EQ(current(), kSceneLogin);

    show(kSceneRegist);
    host.pressBack();
    EXPECT_EQ(current(), kSceneLogin);
    EXPECT_FALSE(host.host().isEnded()) << "only the sign-in screen ends the program";
    EXPECT_EQ(sentTo("/users/register"), 0u);
}

// With the request dropped no reply can end the wait, so the screen's own time limit has to.
// Moving the clock 10.1 seconds goes past it, after which the overlay is gone and a single box is
// left.
TEST_F(RegistSceneTest, AnUnansweredRegistrationGivesUpWithOneBox)
{
    show(kSceneRegist);
    pressOn(button("register"));
    platform::WebClient::instance().dropAll();  // the reply never comes
    host.advance(10.1);
    EXPECT_FALSE(overlayShown());
    ASSERT_NE(onlyBox(), nullptr);
    EXPECT_EQ(onlyBox()->getMessage(), RegistScene::kGiveUpText);
}

// A lifted form moves so that the field in use ends at three quarters of 640, which is 480: a
// field at y 300 would raise the sheet by 180. The quarter second after attach and after detach
// lets the sheet finish moving, and it must come back to exactly 0.
TEST_F(RegistSceneTest, TheKeyboardLiftsTheFormOnlyForTheTwoLowerFields)
{
    const struct {
        const char* name;
        bool lifts;
    } cases[] = {{"account", false}, {"password", false}, {"repeat", true}, {"email", true}};
    show(kSceneRegist);
    RegistScene* sheet = host.findByType<RegistScene>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(host.attach(field(c.name)));
        host.advance(0.25);
        EXPECT_FLOAT_EQ(sheet->getPosition().y, c.lifts ? 0.75f * 640 - field(c.name)->getPosition().y : 0.0f);
        host.detach();
        host.advance(0.25);
        EXPECT_FLOAT_EQ(sheet->getPosition().y, 0);
    }
}

TEST_F(RegistSceneTest, NoPasswordOrSessionIdReachesTheLog)
{
    // Capturing starts before the scene is shown, so lines logged while it is built and while the
    // request runs are searched as well.
    platform::LogCapture log;
    show(kSceneRegist);
    fillForm("Quân", "bí-mật-1", "bí-mật-1", "");
    pressOn(button("register"));
    ASSERT_TRUE(settle());
    // Shows that the registration really went through, and makes sure there is a session id to
    // search for below.
    ASSERT_FALSE(GVariables::m_sSid.empty());
    for (const std::string& secret : {std::string("bí-mật-1"), GVariables::m_sSid, std::string("password=")}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(log.contains(secret));
        // A logged request body would hold the escaped form, in which "password=" reads
        // "password%3D", so searching for the plain text alone would miss it.
        EXPECT_FALSE(log.contains(platform::WebRequest::percentEncode(secret)));
    }
}

TEST_F(RegistSceneTest, ReturnInAnyFieldRegistersAsTheButtonDoes)
{
    for (const char* name : {"account", "password", "repeat", "email"}) {
        SCOPED_TRACE(name);
        peer->clearLog();
        show(kSceneRegist);
        fillForm("Quân", "p", "p", "");
        ASSERT_TRUE(host.attach(field(name)));
        host.pressReturn();
        EXPECT_TRUE(overlayShown());
        ASSERT_TRUE(settle());
        EXPECT_EQ(sentTo("/users/register"), 1u);
    }
}

}  // namespace
}  // namespace signin
