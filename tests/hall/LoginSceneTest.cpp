/*
 * Runs the login screen against a local peer that answers over HTTP and logs each request, with
 * scripted social and Java sides. A typical test prepares the stored choices and global flags,
 * shows the screen, presses a button or lets it act alone, pumps the host until replies are in,
 * then checks the hall, the boxes, the overlay and the session fields. Preferences, credentials
 * and session fields are global and outlive a screen, so they must be set before show(), and loops
 * that reuse them reset what matters in each round.
 */
#include "hall/LoginScene.h"

#include <thread>

#include "core/ResourceManager.h"
#include "hall/IdentityApi.h"
#include "platform/base/DebugLog.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/render/RenderServices.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TickBox.h"
#include "platform/web/WebRequest.h"
#include "tests/hall/SignInFixture.h"

using platform::CredentialStore;
using platform::PrefStore;

namespace signin {
namespace {

class LoginSceneTest : public SignInTest {
protected:
    // The choices a player left behind in an earlier run.
    void earlierRun(bool autoLogin, int kind, bool remember, const std::string& pass)
    {
        // Call this before show(): the screen fills its boxes and fields from these values and
        // decides then whether to sign in by itself.
        PrefStore& prefs = PrefStore::instance();
        prefs.setBool(LoginScene::kRunBefore, true);
        prefs.setBool(LoginScene::kAutoLogin, autoLogin);
        prefs.setInt(LoginScene::kTypeLogin, kind);
        prefs.setBool(LoginScene::kRemember, remember);
        prefs.setString(LoginScene::kName, "lan");
        // The password goes to the credential store and the rest to the preferences. An empty
        // string here stands for no remembered password.
        CredentialStore::instance().put(LoginScene::kPass, pass);
        // Marks the start of a process. An automatic sign-in happens only while this is set, and
        // showing the screen uses it up.
        GVariables::m_bStartApp = true;
    }
    LoginScene* scene() const { return host.findByType<LoginScene>(); }
    std::string prefsFile() const { return folder + "/prefs.json"; }
    std::string fileText(const std::string& path) const
    {
        std::string bytes;
        platform::StoreFile::read(path, bytes);
        return bytes;
    }
};

TEST_F(LoginSceneTest, TheFirstRunWaitsAndTheNextRunSignsInOnce)
{
    // No earlier choices are stored for this first showing, so the two ticked boxes below are the
    // defaults.
    show(kSceneLogin);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentTo("/users/login"), 0u) << "the first run never signs in by itself";
    EXPECT_TRUE(box("remember")->isSelected());
    EXPECT_TRUE(box("auto")->isSelected());
    PrefStore::instance().open(prefsFile());  // what a new process would read
    EXPECT_TRUE(PrefStore::instance().getBool(LoginScene::kRunBefore));
    EXPECT_TRUE(PrefStore::instance().getBool(LoginScene::kAutoLogin));

    fill("account", "lan");
    fill("password", "lan-pass");
    host.press(button("signIn")->getWorldCenter());  // acts when the touch ends on it, not before
    host.frame();
    EXPECT_EQ(sentTo("/users/login"), 0u);
    host.release(button("signIn")->getWorldCenter());
    // Two waits, because the request reaches the peer before its reply has been handled and the
    // scene switched.
    ASSERT_TRUE(host.pumpUntil([&] { return sentTo("/users/login") == 1; }));
    ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));
    EXPECT_EQ(GVariables::m_iPellavoId, 1002);
    EXPECT_EQ(GVariables::m_sUserName, "lan");
    EXPECT_TRUE(peer->sessionMatches(GVariables::m_sSid, 1002));

    // The next process: the form fills itself and signs in without a touch.
    PrefStore::instance().open(prefsFile());
    // Within one process the flag would already be used up; setting it again is what makes this
    // showing count as a new start.
    GVariables::m_bStartApp = true;
    peer->clearLog();
    show(kSceneLogin);
    EXPECT_EQ(field("account")->getString(), "lan");
    EXPECT_EQ(field("password")->getString(), "lan-pass");
    ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));
    ASSERT_EQ(sentTo("/users/login"), 1u);
    // The whole body is compared, so a change in field order, names or device number fails here.
    EXPECT_EQ(peer->requestsTo("/users/login")[0].body, "username=lan&password=lan-pass&device=2");

    // Logged out to the form in the same run: it waits.
    show(kSceneLogin);
    ASSERT_TRUE(settle());
    // A second of extra time lets a late automatic sign-in show itself. The count must stay at the
    // one from before.
    host.advance(1);
    EXPECT_EQ(sentTo("/users/login"), 1u);
    EXPECT_FALSE(inHall());
}

TEST_F(LoginSceneTest, TheAutomaticSignInRunsTheKindLastUsed)
{
    // Kind 0 is the account, 1 the social sign-in and 2 the device, while 7 matches none. The
    // device row reaches the hall with no path, because that exchange goes through the Java bridge
    // and not to the peer.
    const struct {
        const char* why;
        bool autoLogin;
        int kind;
        bool socialSignedIn;
        const char* path;       // the exchange sent, or none
        int dialogs;            // social sign-in dialogs opened
        bool hall;
        int32_t uid;
    } cases[] = {
        {"account", true, 0, false, "/users/login", 0, true, 1002},
        {"social, token held: no dialog", true, 1, true, "/facebook/fblogin", 0, true, 1003},
        {"social, not signed in: the dialog first", true, 1, false, "/facebook/fblogin", 1, true, 1003},
        {"device", true, 2, false, nullptr, 0, true, 1001},
        {"an unknown kind", true, 7, false, nullptr, 0, false, 0},
        {"automatic sign-in off", false, 0, false, nullptr, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The rows share global state, so each starts signed out and with a social side that has
        // forgotten its token; otherwise the row without a token could pass on the one from the
        // row before.
        clearSignIn();
        platform::SocialLogin::instance().reset();
        platform::SocialLogin::instance().setAnswer(0, "peer-social-token-0001");
        if (c.socialSignedIn) {
            // Signing in ahead of time leaves a token held, and the frame delivers the answer. The
            // dialog count is taken after this, so only dialogs opened by the screen are counted.
            platform::SocialLogin::instance().login("email", {});
            host.frame();
        }
        const int dialogsBefore = platform::SocialLogin::instance().loginCount();
        earlierRun(c.autoLogin, c.kind, true, "lan-pass");
        peer->clearLog();
        show(kSceneLogin);
        if (c.hall) {
            ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));
        }
        // Rows that should not reach the hall have no event to wait for, so the check comes after
        // traffic has settled and half a second has passed.
        ASSERT_TRUE(settle());
        host.advance(0.5);
        EXPECT_EQ(inHall(), c.hall);
        EXPECT_EQ(platform::SocialLogin::instance().loginCount() - dialogsBefore, c.dialogs);
        const auto sent = peer->requests();
        // All requests are counted, not just the expected path, so a sign-in of the wrong kind is
        // caught as well.
        ASSERT_EQ(sent.size(), c.path ? 1u : 0u);
        if (c.path) {
            EXPECT_EQ(sent[0].path, c.path);
        }
        EXPECT_EQ(GVariables::m_iPellavoId, c.uid);
        if (c.hall) {
            EXPECT_EQ(GVariables::m_iTypeLogin, c.kind);
            // Reopening the file replaces the values in memory, so the next check reads what was
            // written to disk.
            PrefStore::instance().open(prefsFile());
            EXPECT_EQ(PrefStore::instance().getInt(LoginScene::kTypeLogin), c.kind) << "flushed";
        } else {
            EXPECT_FALSE(overlayShown());
        }
        EXPECT_FALSE(GVariables::m_bStartApp) << "spent, whatever ran";
        if (c.path && std::string(c.path) == "/facebook/fblogin") {
            EXPECT_EQ(sent[0].body, "token=peer-social-token-0001&app=fb10");
            EXPECT_EQ(GVariables::m_sUserName, "Minh");
        }
    }
}

TEST_F(LoginSceneTest, TheRememberChoiceDecidesWhatIsKeptAndThePasswordStaysOutOfThePrefs)
{
    // Each round stores the opposite choice and flips it with a tap. With remember true, the box
    // starts unticked with no password. With false, it starts ticked with old-pass, and signing in
    // must then erase that password, not merely skip storing the new one.
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember ? "remember ticked" : "remember unticked");
        earlierRun(false, 0, !remember, remember ? "" : "old-pass");
        show(kSceneLogin);
        EXPECT_EQ(box("remember")->isSelected(), !remember);
        EXPECT_EQ(field("password")->getString(), remember ? "" : "old-pass");
        ASSERT_TRUE(host.tap(box("remember")));
        EXPECT_EQ(box("remember")->isSelected(), remember);
        fill("password", "lan-pass");
        pressOn(button("signIn"));
        ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));

        EXPECT_EQ(CredentialStore::instance().get(LoginScene::kPass), remember ? "lan-pass" : "");
        PrefStore::instance().open(prefsFile());
        EXPECT_EQ(PrefStore::instance().getBool(LoginScene::kRemember), remember);
        EXPECT_EQ(PrefStore::instance().getString(LoginScene::kName), "lan");
        // The default "none" tells a key that is absent apart from one stored with an empty value;
        // either a password or an empty string here would fail.
        EXPECT_EQ(PrefStore::instance().getString(LoginScene::kPass, "none"), "none");
        // Looks for a key whose name ends in pass, whatever its value, and the next line looks for
        // the password itself under any key.
        EXPECT_EQ(fileText(prefsFile()).find("pass\""), std::string::npos);
        EXPECT_EQ(fileText(prefsFile()).find("lan-pass"), std::string::npos);

        // Coming back to the form shows the effect of the choice: the name is filled in both
        // times, the password only if it was remembered.
        show(kSceneLogin);
        EXPECT_EQ(field("account")->getString(), "lan");
        EXPECT_EQ(field("password")->getString(), remember ? "lan-pass" : "");
    }
}

TEST_F(LoginSceneTest, TheAutoBoxIsWrittenAtOnce)
{
    earlierRun(false, 0, false, "");
    show(kSceneLogin);
    for (const bool expected : {true, false}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(host.tap(box("auto")));
        PrefStore::instance().open(prefsFile());
        // The default is the opposite of what is expected, so a key that was never written fails
        // in both rounds.
        EXPECT_EQ(PrefStore::instance().getBool(LoginScene::kAutoLogin, !expected), expected);
    }
    // Ticking the box only stores the choice; it must not start a sign-in on the form that is
    // already open.
    EXPECT_EQ(sentTo("/users/login"), 0u);
}

// The two choices stand side by side: the first one's words end before the second's box.
TEST_F(LoginSceneTest, TheRememberLabelEndsBeforeTheAutoBox)
{
    platform::RenderServices::install();  // the fonts' own widths
    earlierRun(false, 0, false, "");
    show(kSceneLogin);
    const platform::TextLabel* remember = nullptr;
    // The label is found by its words, and the last match is kept. If the text is ever changed,
    // the assertion after the loop fails instead of measuring another label.
    for (const platform::TextLabel* label : host.findAllOfType<platform::TextLabel>())
        if (label->getString() == "Nhớ mật khẩu")
            remember = label;
    ASSERT_NE(remember, nullptr);
    const platform::TextLayout& layout = remember->getLayout();
    ASSERT_FALSE(layout.lines().empty());
    // Measures where the words end, from the first laid-out line brought into world coordinates.
    // The label's own box would not do, as it need not end where its text does.
    const float textEnd = remember->getWorldTransform()
                              .applyRect({layout.lines()[0].origin.x, 0, layout.lines()[0].width, layout.lineHeight()})
                              .maxX();
    EXPECT_GT(box("auto")->getWorldBoundingBox().minX() - textEnd, 8) << "a gap the eye sees";
    platform::RenderServices::uninstall();
}

TEST_F(LoginSceneTest, AccountSignInRepliesAndWhatEachShows)
{
    // The rows pin down which text wins. A refusal shows the server's err, even when that is
    // missing and the box is empty. A reply that is not JSON shows the general text. A 500 is a
    // failure although its body would be a valid sign-in.
    const struct {
        const char* why;
        int status;
        const char* body;
        bool hall;
        const char* message;  // the one box, when not signed in
    } cases[] = {
        {"signed in", 200, R"({"status":1,"err":"","sid":"s-1","uid":"1002"})", true, nullptr},
        {"refused", 200, R"({"status":0,"err":"Sai mật khẩu"})", false, "Sai mật khẩu"},
        {"refused without err", 200, R"({"status":0})", false, ""},
        {"not JSON", 200, "<html>", false, IdentityApi::kLoginFailed},
        {"status 1 without a session id", 200, R"({"status":1,"err":"hết phiên","uid":"3"})", false, "hết phiên"},
        {"server error", 500, R"({"status":1,"sid":"s-1","uid":"1002"})", false, IdentityApi::kLoginFailed},
    };
    // Automatic sign-in is off, so the only request in each row comes from the button.
    earlierRun(false, 0, true, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearSignIn();
        // The first row succeeds with remember ticked and so stores its password. Each row starts
        // from an empty slot, so the last check can tell whether a refusal stored anything.
        CredentialStore::instance().put(LoginScene::kPass, "");
        peer->setReply("/users/login", {c.status, c.body});
        show(kSceneLogin);
        fill("password", "p");
        pressOn(button("signIn"));
        EXPECT_TRUE(overlayShown());
        ASSERT_TRUE(settle());
        host.frame();
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(inHall(), c.hall);
        if (c.hall) {
            EXPECT_EQ(GVariables::m_sSid, "s-1");
            EXPECT_EQ(GVariables::m_iPellavoId, 1002);
            EXPECT_EQ(GVariables::m_sUserName, "lan");
            continue;
        }
        AlertPopup* shown = onlyBox();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getMessage(), c.message);
        // An ordinary notice is kind 0, unlike the network question (17) and the update prompt
        // (16) in the tests further down.
        EXPECT_EQ(shown->getKind(), 0);
        EXPECT_EQ(GVariables::m_sSid, "");
        EXPECT_EQ(CredentialStore::instance().get(LoginScene::kPass), "") << "nothing stored on a refusal";
    }
}

TEST_F(LoginSceneTest, SocialSignIn)
{
    show(kSceneLogin);
    // A token comes along even with answer 3, so the screen has to go by the answer code; going by
    // the token alone would send the exchange.
    platform::SocialLogin::instance().setAnswer(3, "peer-social-token-0001");
    ASSERT_TRUE(host.tap(button("facebook")));
    // The dialog's answer is handled in the next frame, not inside the tap.
    host.frame();
    EXPECT_EQ(platform::SocialLogin::instance().lastPermissions(), "email,public_profile,user_friends");
    EXPECT_FALSE(overlayShown()) << "a refused dialog changes nothing";
    EXPECT_TRUE(boxes().empty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentTo("/facebook/fblogin"), 0u);

    platform::SocialLogin::instance().setAnswer(0, "peer-social-token-0001");
    ASSERT_TRUE(host.tap(button("facebook")));
    host.frame();
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));
    EXPECT_EQ(GVariables::m_iPellavoId, 1003);
    EXPECT_EQ(GVariables::m_sUserName, "Minh");
    EXPECT_EQ(GVariables::m_iTypeLogin, 1);
    EXPECT_TRUE(peer->sessionMatches(GVariables::m_sSid, 1003));
}

TEST_F(LoginSceneTest, AFailedSocialSignInShowsOneBoxAndHidesTheOverlay)
{
    // The last row carries a session id under a 502 status, and must still be refused with this
    // general text.
    const std::string failed = IdentityApi::kFacebookLoginFailed;
    const struct {
        const char* why;
        int status;
        const char* body;
        std::string message;
    } cases[] = {
        {"refused with err", 200, R"({"status":0,"err":"Token hết hạn"})", "Token hết hạn"},
        {"no session in the data", 200, R"({"status":1,"data":{"uid":"3"}})", failed},
        {"not JSON", 200, "oops", failed},
        {"server error", 502, R"({"data":{"sid":"s","uid":"3"}})", failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        peer->setReply("/facebook/fblogin", {c.status, c.body});
        // A fresh screen for each row, since the count of one box below depends on none being left
        // from the row before.
        show(kSceneLogin);
        ASSERT_TRUE(host.tap(button("facebook")));
        ASSERT_TRUE(host.pumpUntil([&] { return !boxes().empty(); }));
        EXPECT_FALSE(overlayShown());
        // The overlay gives up after ten seconds with a box of its own. Waiting past that proves
        // the failure also stopped the timer, as otherwise a second box would appear.
        host.advance(11);  // past the overlay's give-up
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0]->getMessage(), c.message);
        EXPECT_FALSE(inHall());
        EXPECT_EQ(GVariables::m_sSid, "");
    }
}

TEST_F(LoginSceneTest, TheSocialButtonShowsOnlyForTheFirstPartner)
{
    for (const int partner : {0, 1, 5}) {
        SCOPED_TRACE(partner);
        // Set before the screen is built. The button exists for the other partners too and is only
        // hidden, so looking it up still works.
        GVariables::indexPartner = partner;
        show(kSceneLogin);
        EXPECT_EQ(button("facebook")->isVisible(), partner == 0);
    }
}

TEST_F(LoginSceneTest, ADeviceSignInAnsweredFromAnotherThreadSwitchesInTheNextUpdate)
{
    // A Java side that answers on a thread of its own, as a real one may.
    platform::JavaBridge::instance().registerStaticMethod(
        GVariables::m_sAppPackage + ".AppActivity", "loginByDeviceID", "()V", [](const std::vector<std::string>&) {
            // The three calls run in the order a sign-in needs: user id and name, device id, then
            // the session id that completes it.
            std::thread java([] {
                NativeEntry::onNativeSetUID("1001", "desktop");
                NativeEntry::onNativeSetDeviceID("desktop-device-0001");
                NativeEntry::onNativeLoginSucceed("peer-device-session-0001");
            });
            // Joining makes the tap return only after the calls are done. If the session field is
            // still empty after that, the calls were queued and not handled on the calling thread.
            java.join();
        });
    show(kSceneLogin);
    // Both start as true, the value that fails, so the test also fails if the notification never
    // arrives.
    bool hallDuringThePost = true;
    bool overlayDuringThePost = true;
    platform::NoticeBoard::instance().addObserver(this, "DEVICE_ID_SUCCEED", [&](platform::CountedObject*) {
        hallDuringThePost = inHall();
        overlayDuringThePost = overlayShown();
    });

    ASSERT_TRUE(host.tap(button("device")));
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(GVariables::m_sSid, "") << "nothing set on the Java thread";
    EXPECT_FALSE(inHall());
    // One frame does it all: the queued calls run, the notification is posted, and the scene
    // switches after that. The observer therefore sees the overlay already hidden but the hall not
    // yet open.
    host.frame();
    EXPECT_FALSE(hallDuringThePost) << "never inside the notification";
    EXPECT_FALSE(overlayDuringThePost);
    EXPECT_TRUE(inHall());
    EXPECT_EQ(GVariables::m_sSid, "peer-device-session-0001");
    EXPECT_EQ(GVariables::m_iPellavoId, 1001);
    EXPECT_EQ(GVariables::m_sUserName, "desktop");
    EXPECT_EQ(GVariables::m_sDeviceID, "desktop-device-0001");
    EXPECT_EQ(GVariables::m_iTypeLogin, 2);
    // The observer refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    platform::NoticeBoard::instance().removeAllObservers(this);
}

TEST_F(LoginSceneTest, ADeviceSignInWithoutASessionIdIsRefused)
{
    platform::JavaBridge::instance().registerStaticMethod(
        GVariables::m_sAppPackage + ".AppActivity", "loginByDeviceID", "()V", [](const std::vector<std::string>&) {
            NativeEntry::onNativeSetUID("1001", "desktop");
            NativeEntry::onNativeLoginSucceed("");
        });
    // A session from before, to show that an empty id is refused and does not overwrite a good
    // one.
    GVariables::m_sSid = "earlier-session";
    show(kSceneLogin);
    ASSERT_TRUE(host.tap(button("device")));
    host.frame();
    // The second frame leaves room for a scene switch put off to a later update, which would be
    // wrong here.
    host.frame();
    EXPECT_FALSE(inHall());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(GVariables::m_sSid, "earlier-session") << "no empty session id taken";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getMessage(), IdentityApi::kLoginFailed);
    host.advance(11);  // the overlay's give-up adds no second box
    EXPECT_EQ(boxes().size(), 1u);
    // The field is global, so the made-up session is cleared for the tests that follow.
    GVariables::m_sSid.clear();
}

TEST_F(LoginSceneTest, WithoutAJavaSideTheOverlayGivesUpWithOneBox)
{
    // With no method registered nothing will ever answer, so the overlay's timer is the only thing
    // left to end the wait.
    platform::JavaBridge::instance().clear();
    show(kSceneLogin);
    ASSERT_TRUE(host.tap(button("device")));
    // 9.9 and then 0.2 seconds fall on either side of the ten-second limit: still waiting at 9.9,
    // given up at 10.1.
    host.advance(9.9);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(boxes().empty());
    host.advance(0.2);
    EXPECT_FALSE(overlayShown());
    ASSERT_NE(onlyBox(), nullptr);
    EXPECT_EQ(onlyBox()->getMessage(), LoginScene::kGiveUpText);
    EXPECT_FALSE(inHall());
}

TEST_F(LoginSceneTest, AFailedProbeAsksAndItsOkProbesAndLoadsTheConfigurationAgain)
{
    // With both flags down the screen asks for the probe and the configuration. Both fail here,
    // and still only one box may appear.
    GVariables::m_bCheckNetworked = false;
    GVariables::m_bGetConfig = false;
    Settings::instance().m_sProbeUrl = peer->baseUrl() + "/no-such-page";
    Settings::instance().m_sConfigBase = peer->baseUrl() + "/down";
    show(kSceneLogin);
    ASSERT_TRUE(settle());
    host.frame();
    AlertPopup* ask = onlyBox();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getMessage(), LoginScene::kNetworkText);
    EXPECT_EQ(ask->getKind(), 17);
    EXPECT_EQ(ask->getCloseButton(), nullptr);
    EXPECT_FALSE(GVariables::m_bCheckNetworked);
    EXPECT_FALSE(GVariables::m_bGetConfig);

    // Nothing retries by itself.
    peer->clearLog();
    host.advance(3);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(peer->requests().empty());

    // Mended before OK is pressed, because the press probes and loads again with the addresses set
    // at that time.
    Settings::instance().m_sProbeUrl = peer->baseUrl() + "/ping";
    Settings::instance().m_sConfigBase = peer->baseUrl();
    ASSERT_TRUE(host.tap(ask->getOkButton()));
    ASSERT_TRUE(settle());
    host.frame();
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(GVariables::m_bCheckNetworked);
    EXPECT_TRUE(GVariables::m_bGetConfig);
    EXPECT_EQ(sentTo("/ping"), 1u);
    EXPECT_EQ(sentTo(ResourceManager::kConfigPath), 1u);

    show(kSceneLogin);  // both in: the next build asks for neither
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentTo("/ping"), 1u);
    EXPECT_EQ(sentTo(ResourceManager::kConfigPath), 1u);
}

TEST_F(LoginSceneTest, ASignInWaitsForTheConfigurationBehindTheNetworkBox)
{
    // Only the configuration is missing this time. The sign-in itself can succeed, but the hall
    // has to wait for the configuration.
    GVariables::m_bGetConfig = false;
    Settings::instance().m_sConfigBase = peer->baseUrl() + "/down";
    earlierRun(false, 0, true, "lan-pass");
    show(kSceneLogin);
    ASSERT_TRUE(settle());
    pressOn(button("signIn"));
    ASSERT_TRUE(settle());
    host.advance(1);
    EXPECT_FALSE(inHall());
    EXPECT_TRUE(peer->sessionMatches(GVariables::m_sSid, 1002)) << "signed in, held";
    AlertPopup* ask = onlyBox();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getKind(), 17);

    Settings::instance().m_sConfigBase = peer->baseUrl();
    // Taken as a starting count, so that the check below measures only what the OK press sent.
    const size_t before = sentTo(ResourceManager::kConfigPath);
    ASSERT_TRUE(host.tap(ask->getOkButton()));
    ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));
    EXPECT_EQ(sentTo(ResourceManager::kConfigPath), before + 1);
    EXPECT_EQ(sentTo("/users/login"), 1u) << "not signed in twice";

    // Registration is not held back.
    GVariables::m_bGetConfig = false;
    show(kSceneLogin);
    // The register screen opens at once although the configuration is marked as missing again.
    pressOn(button("register"));
    EXPECT_EQ(current(), kSceneRegist);
}

TEST_F(LoginSceneTest, TheUpdatePromptStaysAndEveryOkOpensTheStorePage)
{
    // Makes the screen load its configuration again, which brings in the version reply set on the
    // next line.
    GVariables::m_bGetConfig = false;
    peer->setReply(ResourceManager::kVersionPath, {200, R"({"nver":[4.4],"npck":["com.quellwork.ludora"]})"});
    show(kSceneLogin);
    ASSERT_TRUE(settle());
    host.frame();
    AlertPopup* update = onlyBox();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->getMessage(), LoginScene::kUpdateText);
    EXPECT_EQ(update->getKind(), 16);
    EXPECT_EQ(update->getCloseButton(), nullptr);
    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(host.tap(update->getOkButton()));
        host.frame();
        // The list grows by one with each press: one entry after the first, two after the second.
        // The next line checks that it is still the same box and not a new one with the same text.
        EXPECT_EQ(links, std::vector<std::string>(press, "com.quellwork.ludora"));
        EXPECT_EQ(onlyBox(), update);
    }
    platform::NoticeBoard::instance().post("EVENT_UPDATE");
    EXPECT_EQ(boxes().size(), 1u) << "a second version reply does not stack a second prompt";
}

// The back key asks first; closing the question keeps the screen, its OK ends the program.
TEST_F(LoginSceneTest, TheBackKeyAsksThenEndsTheProgram)
{
    show(kSceneLogin);
    host.pressBack();
    ASSERT_NE(onlyBox(), nullptr);
    EXPECT_EQ(onlyBox()->getMessage(), LoginScene::kQuitQuestion);
    EXPECT_FALSE(host.host().isEnded());
    host.pressBack();  // the question closes, as its close button would
    host.frame();
    EXPECT_EQ(onlyBox(), nullptr);
    EXPECT_FALSE(host.host().isEnded());
    // The question was closed and not answered, so the back key has to ask again before its OK can
    // end the program.
    host.pressBack();
    ASSERT_NE(onlyBox(), nullptr);
    ASSERT_TRUE(host.tap(onlyBox()->getOkButton()));
    EXPECT_TRUE(host.host().isEnded());
    EXPECT_EQ(host.screen(), nullptr);
}

TEST_F(LoginSceneTest, AReplyAfterTheScreenHasGoneIsDropped)
{
    earlierRun(false, 0, true, "lan-pass");
    show(kSceneLogin);
    // The scene changes right after the press, before the host is pumped, so the reply finds no
    // login screen to handle it.
    pressOn(button("signIn"));
    scenes().switchScene(kSceneRegist);
    ASSERT_TRUE(settle());
    // Longer than the overlay's ten seconds, so a timer left behind by the old screen would show
    // its box here.
    host.advance(11);
    EXPECT_EQ(sentTo("/users/login"), 1u);
    EXPECT_EQ(current(), kSceneRegist);
    EXPECT_EQ(GVariables::m_sSid, "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(LoginSceneTest, TheKeyboardLiftsTheFormOnlyForThePassword)
{
    show(kSceneLogin);
    LoginScene* sheet = scene();
    ASSERT_TRUE(host.attach(field("account")));
    // Longer than the 0.2 second move, so a lift begun for the account field would be complete and
    // visible by now.
    host.advance(0.25);
    EXPECT_EQ(sheet->getPosition().y, 0);
    host.detach();

    ASSERT_TRUE(host.attach(field("password")));
    host.advance(0.1);
    // The lift brings the password field to three quarters of the 640 design height, y 480. A
    // field at y 300, for example, would need the form to rise by 180.
    const float lifted = 0.75f * 640 - field("password")->getPosition().y;
    EXPECT_GT(sheet->getPosition().y, 0);
    EXPECT_LT(sheet->getPosition().y, lifted) << "a 0.2 s move";
    // Together with the 0.1 above this makes 0.25 seconds, past the end of the move, so the height
    // can be compared with the final one.
    host.advance(0.15);
    EXPECT_FLOAT_EQ(sheet->getPosition().y, lifted);
    host.detach();
    host.advance(0.25);
    EXPECT_FLOAT_EQ(sheet->getPosition().y, 0);
}

TEST_F(LoginSceneTest, NoPasswordTokenOrSessionIdReachesTheLog)
{
    // Capture starts before the first screen is shown, so lines logged while it is being built are
    // covered as well.
    platform::LogCapture log;
    earlierRun(false, 0, true, "");
    show(kSceneLogin);
    fill("password", "lan-pass");
    pressOn(button("signIn"));
    ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));
    // Copied now, because the next sign-in overwrites the global session id.
    const std::string accountSid = GVariables::m_sSid;
    show(kSceneLogin);
    ASSERT_TRUE(host.tap(button("facebook")));
    ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));
    const std::string socialSid = GVariables::m_sSid;
    show(kSceneLogin);
    ASSERT_TRUE(host.tap(button("device")));
    ASSERT_TRUE(host.pumpUntil([&] { return inHall(); }));

    // Shows that the capture really took in lines. With an empty log all the checks below would
    // pass without proving anything.
    EXPECT_FALSE(log.lines().empty());
    // Besides the secrets themselves, the list holds the form key "password=", which would give
    // away a logged request body even if its value had been masked.
    for (const std::string& secret : {std::string("lan-pass"), std::string("peer-social-token-0001"), accountSid,
                                      socialSid, std::string("peer-device-session-0001"), std::string("password=")}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(log.contains(secret));
        // A logged body or address may hold the encoded form, in which "password=" reads
        // password%3D, so both spellings are searched.
        EXPECT_FALSE(log.contains(platform::WebRequest::percentEncode(secret)));
    }
}

}  // namespace
}  // namespace signin
