#include <gtest/gtest.h>

#include "hall/LoginScene.h"
#include "tests/e2e/RoadFixture.h"

namespace {

// Starts of the app on one data folder, as a player makes them one after the other.
class FirstStartTest : public roadtest::RoadTest {
protected:
    // The sign-in screen of a new start, the remote configuration in.
    void start(AppDelegate& app)
    {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_TRUE(pumpUntil([&] { return GVariables::m_bGetConfig; })) << "the remote configuration";
    }
    // The process ends; the next one starts with the same data folder.
    void endTheRun()
    {
        platform::WebClient::instance().dropAll();
        if (SFSConnection::mClient)
            SFSConnection::mClient->disconnect();
        SFSConnection::mClient.reset();
        test.host().reset();
        roadtest::manager().m_iCurrentScene = 0;
        GVariables::m_bStartApp = true;
        GVariables::m_bGetConfig = false;
        GVariables::m_bCheckNetworked = false;
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_iPellavoId = 0;
    }
    size_t logins() { return peers.web()->requestsTo("/users/login").size(); }
    // Every request the start sent answered and handled: what it did is all there.
    void settle()
    {
        ASSERT_TRUE(pumpUntil([] { return platform::WebClient::instance().unhandled() == 0; }));
        test.frame();
    }
    // A start that waits for the player: the form, nothing sent, nothing said.
    void expectAQuietForm(const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(scene(), kSceneLogin);
        EXPECT_EQ(logins(), 0u) << "no sign-in attempt";
        EXPECT_TRUE(openBoxes().empty()) << boxTexts();
        auto* account = dynamic_cast<platform::TextInput*>(test.findByName("account"));
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->getString(), name);
    }
};

}  // namespace

// The first start, and a start after one left without signing in: both wait for the player.
TEST_F(FirstStartTest, AStartWithNothingKeptWaitsForThePlayer)
{
    {
        SCOPED_TRACE("the first start");
        AppDelegate app;
        ASSERT_NO_FATAL_FAILURE(start(app));
        ASSERT_NO_FATAL_FAILURE(expectAQuietForm(""));
    }
    endTheRun();
    {
        SCOPED_TRACE("after a start left without signing in");
        AppDelegate app;
        ASSERT_NO_FATAL_FAILURE(start(app));
        ASSERT_NO_FATAL_FAILURE(expectAQuietForm(""));
    }
}

// A sign-in with "Nhớ mật khẩu" off keeps the name only: the next start shows it and waits.
TEST_F(FirstStartTest, AStartAfterASignInWithoutTheKeptPasswordWaitsForThePlayer)
{
    {
        AppDelegate app;
        ASSERT_NO_FATAL_FAILURE(start(app));
        typeInto("account", "lan");
        typeInto("password", "lan-pass");
        ASSERT_TRUE(tapName("remember"));
        ASSERT_TRUE(tapName("signIn"));
        ASSERT_TRUE(reach(kSceneChooseGame)) << boxTexts();
    }
    const size_t before = logins();
    endTheRun();
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(start(app));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(scene(), kSceneLogin);
    EXPECT_EQ(logins(), before) << "no sign-in attempt";
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    auto* account = dynamic_cast<platform::TextInput*>(test.findByName("account"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->getString(), "lan");
}

// With the password kept, the next start still signs in by itself.
TEST_F(FirstStartTest, AStartWithAKeptPasswordSignsInByItself)
{
    {
        AppDelegate app;
        ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    }
    endTheRun();
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(start(app));
    ASSERT_TRUE(reach(kSceneChooseGame)) << boxTexts();
    EXPECT_EQ(logins(), 2u);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
}

// Escape with a message box open on the sign-in screen closes the box alone; the next one
// asks before quitting.
TEST_F(FirstStartTest, EscapeClosesTheOpenBoxAloneOnTheSignInScreen)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(start(app));
    typeInto("account", "lan");
    typeInto("password", "not-the-password");
    ASSERT_TRUE(tapName("signIn"));
    ASSERT_TRUE(pumpUntil([&] { return !openBoxes().empty(); })) << "the refusal";
    test.pressBack();
    test.frame();
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    EXPECT_EQ(scene(), kSceneLogin);
    EXPECT_FALSE(test.host().isEnded()) << "the app is still there";
    test.pressBack();
    EXPECT_FALSE(test.host().isEnded()) << "with no box open, the screen asks first";
    AlertPopup* question = lastBox();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), LoginScene::kQuitQuestion);
    ASSERT_TRUE(tapOk(question));
    EXPECT_TRUE(test.host().isEnded());
}

// Return in the password field signs in, as the button does; a press on the button that
// slides off it before the release signs in nobody.
TEST_F(FirstStartTest, ReturnSignsInAndAPressReleasedOffTheButtonDoesNothing)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(start(app));
    typeInto("account", "lan");
    typeInto("password", "lan-pass");
    platform::ViewElement* signIn = test.findByName("signIn");
    ASSERT_NE(signIn, nullptr);
    test.drag(signIn->getWorldCenter(), signIn->getWorldCenter() + platform::Point2{0, -200}, 4);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(logins(), 0u) << "the touch left the button";

    auto* password = dynamic_cast<platform::TextInput*>(test.findByName("password"));
    ASSERT_TRUE(test.attach(password));
    test.pressReturn();
    ASSERT_TRUE(reach(kSceneChooseGame)) << boxTexts();
    EXPECT_EQ(logins(), 1u);
}
