/*
 * Drives the game chooser from the player's side: a test host taps and runs frames while web
 * requests go to a local peer. The fixture signs a player in through process-wide variables,
 * points the settings at the peer, and puts recording factories and recording Java methods where
 * the chooser leads out. A test enters the scene, taps, settles the network, then compares the
 * globals, the peer's request log, the recorded calls and the alert text. Since nearly all of that
 * state outlives a test, set-up gives it known values and tear-down clears it or puts it back.
 */
#include "hall/ChoseGameScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/AvatarFetch.h"
#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/Loading.h"
#include "core/NativeEntry.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "hall/ButtonBarBottom.h"
#include "hall/ChangePassPopup.h"
#include "hall/ItemNews.h"
#include "hall/NewsPopup.h"
#include "hall/OVSettingLayer.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/SocialLogin.h"
#include "platform/host/Screen.h"
#include "platform/input/Touch.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMenu.h"
#include "platform/view/TextWidget.h"
#include "platform/web/WebClient.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"
#include "tools/peer/WebPeer.h"
#include "ui/AlertPopup.h"

using namespace std::chrono_literals;
using namespace platform;

namespace {

// The password test expects this value at the end of the posted body and searches the captured log
// for it, so it has to be a text that would not turn up there by chance.
constexpr const char* kSid = "sid-chooser-5c1e";
// The recording Java methods are registered under this class name, so it has to match the one the
// chooser calls.
const std::string kActivity = "com.quellwork.ludora.AppActivity";

// Uses EXPECT because a googletest ASSERT can't be used in a function that returns a value. A
// failed load is therefore recorded as a failure with its reason, and the test still goes on with
// whatever data holds.
WebPeer::Data peerData()
{
    WebPeer::Data data;
    std::string error;
    EXPECT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
    return data;
}

SceneManager& scenes() { return *Singleton<SceneManager>::getInstance(); }

// The real chooser, web client and web peer on a port the system picked; the
// sign-in screen and the zone chooser stand in as empty screens.
class ChoseGameSceneTest : public ::testing::Test {
protected:
    // The peer starts first because its port is part of the base addresses written below. The
    // ASSERT leaves set-up at once if no port was obtained, and googletest then skips the test
    // body.
    void SetUp() override
    {
        ASSERT_GT(peer.start(0), 0);
        // A copy of the whole object, taken before the first field is changed, so that tear-down
        // can restore everything with one assignment.
        saved = Settings::instance();
        Settings::instance().m_sNewsBase = peer.baseUrl();
        Settings::instance().m_sAvatarBase = peer.baseUrl() + "/avatar/";
        Settings::instance().m_sIdentityBase = peer.baseUrl();
        // Comes back as the sid field of the text message in the password recovery test.
        Settings::instance().m_sRecoveryShortCode = "8077";
        // The chooser downloads the news only while this list is empty, so entries left by another
        // test would suppress the request.
        GVariables::m_vNewsData->clear();
        GVariables::m_sSid = kSid;
        // The avatar's address is built from this id: 1002 is requested as /avatar/1002.ava.
        GVariables::m_iPellavoId = 1002;
        GVariables::m_sUserName = "Lan";
        // The sign-in kind decides what menu row 2 does: with 0 it opens the password change, with
        // 2 the password recovery. Kind 1 is the one the social sign-out accepts.
        GVariables::m_iTypeLogin = 0;
        GVariables::m_bShowMoney = false;
        GVariables::m_sDeviceID = "dev-77";
        GVariables::indexPartner = 0;
        GVariables::m_sAppPackage = "com.quellwork.ludora";
        // The lambdas write into this fixture's list of built scenes, so tear-down has to take
        // them out again before the fixture is destroyed.
        for (int id : {kSceneLogin, kSceneChooseZone})
            SceneManager::overrideFactory(id, [this, id] {
                built.push_back(id);
                Screen* s = Screen::create();
                s->addChild(Sheet::create());
                return s;
            });
        // Each call is recorded as the method name, a space and its first argument, so one string
        // comparison checks both. A call without arguments would throw at args.at(0).
        for (const char* method : {"linkAppChan", "linkAppPoker", "sendSMS"})
            JavaBridge::instance().registerStaticMethod(kActivity, method, "(Ljava/lang/String;)V",
                                                        [this, method](const std::vector<std::string>& args) {
                                                            java.push_back(std::string(method) + " " + args.at(0));
                                                        });
    }
    // The web client is quieted first: its hook goes, then its requests. The scene factories and
    // Java methods captured this fixture, so they are removed here, while the fixture still
    // exists.
    void TearDown() override
    {
        WebClient::instance().setTransportHook({});
        WebClient::instance().dropAll();
        for (int id : {kSceneLogin, kSceneChooseZone})
            SceneManager::overrideFactory(id, nullptr);
        JavaBridge::instance().clear();
        SocialLogin::instance().reset();
        SFSConnection::mClient.reset();
        SoundManager::setVolume(1.0f);
        GVariables::m_vNewsData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_iPellavoId = 0;
        GVariables::m_sUserName.clear();
        GVariables::m_iTypeLogin = 0;
        GVariables::m_bShowMoney = false;
        GVariables::m_sDeviceID.clear();
        GVariables::indexPartner = 0;
        GVariables::m_idCurrentGame.clear();
        GVariables::m_IdAppNapChip = 0;
        // The scene manager is a singleton, so the last scene id would otherwise carry over into
        // the next test.
        scenes().m_iCurrentScene = 0;
        Settings::instance() = saved;
    }

    // Switches to the chooser, runs a frame and looks the scene up in the tree, giving null if
    // none is there. The pointer belongs to this visit: a test that enters again and still needs
    // the scene has to take the new result.
    ChoseGameScene* enter()
    {
        scenes().switchScene(kSceneChooseGame);
        test.frame();
        return test.findByType<ChoseGameScene>();
    }
    // Waits in three steps: the web client finishes its transfers, a frame lets the replies take
    // effect on the main thread, and frames are pumped until no avatar is being decoded. A failed
    // ASSERT leaves only this helper, so the calling test carries on with its own checks.
    void settle()
    {
        ASSERT_TRUE(WebClient::instance().waitIdle(5s)) << "no reply within 5 s";
        test.frame();
        ASSERT_TRUE(test.pumpUntil([] { return AvatarFetch::instance().decoding() == 0; }));  // avatars decode on a worker
    }
    // Taps a row of the avatar menu: 1 is the avatar change, 2 the password entry and 3 the
    // sign-out. The avatar button is tapped only while the panel is hidden, so a menu that is
    // already open is left as it is. False means one of the taps failed.
    bool tapEntry(ChoseGameScene* scene, int row)
    {
        ButtonBarBottom* bar = scene->getBottomBar();
        if (!bar->getMenuPanel()->isVisible() && !test.tap(bar->getAvatarButton()))
            return false;
        return test.tap(bar->getMenuEntry(row)->getItem(0));
    }
    // The marker text lets a table of cases expect no alert with the same comparison as a message,
    // and keeps that apart from an alert whose text is empty.
    std::string message() const
    {
        AlertPopup* box = test.findByType<AlertPopup>();
        return box ? box->getMessage() : "<no box>";
    }
    // Closes whatever popups are up, one per round. The frame lets a closed popup leave the tree
    // before the next search, and the loop ends only when the search finds none.
    void closeBoxes()
    {
        while (BasePopup* box = test.findByType<BasePopup>()) {
            box->onClose();
            test.frame();
        }
    }

    // Declared before the peer, so it is constructed first and destroyed after it.
    platform::testing::TestHost test;
    WebPeer peer{peerData()};
    Settings saved;
    // Ids of the replaced scenes in the order they were built. The chooser keeps its own factory
    // and so does not appear here.
    std::vector<int> built;
    std::vector<std::string> java;
};

TEST_F(ChoseGameSceneTest, EachGameRecordsItsIdsAndOpensTheZoneChooser)
{
    const struct {
        const char* button;
        const char* id;
        int32_t appId;
    } cases[] = {
        {"onBtnTLMN", "TLMN", 4},   {"onBtnTaLa", "TALA", 12},       {"onBtnBinh", "BINH", 14}, {"onBtnSam", "SAM", 30},
        {"onBtnXiTo", "XITO", 26},  {"onBtnCoTuong", "COTUONG", 22}, {"onBtnCoUp", "COUP", 29},
    };
    // Choosing a game leaves the scene, so each round enters the chooser afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        enter();
        // Emptied so that the id left by the previous game can't satisfy the check. The built list
        // is cleared after entering for the same reason.
        GVariables::m_idCurrentGame.clear();
        built.clear();
        ViewElement* logo = test.findByName(c.button);
        ASSERT_NE(logo, nullptr);
        // Press and release are sent separately so that the scene can be checked between them. A
        // single tap would not show which of the two started the game.
        test.press(logo->getWorldCenter());
        EXPECT_EQ(scenes().m_iCurrentScene, kSceneChooseGame) << "a game acts when the touch ends";
        test.release(logo->getWorldCenter());
        EXPECT_EQ(GVariables::m_idCurrentGame, c.id);
        EXPECT_EQ(GVariables::m_IdAppNapChip, c.appId);
        EXPECT_EQ(scenes().m_iCurrentScene, kSceneChooseZone);
        // Comparing the whole list also catches a zone chooser that is built twice.
        EXPECT_EQ(built, (std::vector<int>{kSceneChooseZone}));
        test.frame();
    }
}

// Both outcomes need checking because the tiles differ: a touch that got through to one of the
// first seven would change scene and game id, while the last two would call the Java side.
TEST_F(ChoseGameSceneTest, NamePlatesTakeNoTouch)
{
    ChoseGameScene* scene = enter();
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        PushButton* plate = scene->getNamePlate(i);
        EXPECT_EQ(plate->getTitleText(), ChoseGameScene::kGames[i].plate);
        test.tapAt(plate->getWorldCenter());
    }
    EXPECT_EQ(scenes().m_iCurrentScene, kSceneChooseGame);
    EXPECT_EQ(GVariables::m_idCurrentGame, "");
    EXPECT_TRUE(java.empty());
}

// The poker picture is drawn at a smaller scale than the others; its art makes up for it.
TEST_F(ChoseGameSceneTest, EveryGameTileIsDrawnTheSameSize)
{
    ChoseGameScene* scene = enter();
    // World boxes include the scale, so the tiles are compared as they appear on the screen. The
    // first tile is the measure for the other eight, with 1.5 units allowed either way.
    const platform::Rect2 first = scene->getGameButton(0)->getWorldBoundingBox();
    for (size_t i = 1; i < 9; ++i) {
        SCOPED_TRACE(ChoseGameScene::kGames[i].plate);
        const platform::Rect2 box = scene->getGameButton(i)->getWorldBoundingBox();
        EXPECT_NEAR(box.size.width, first.size.width, 1.5f);
        EXPECT_NEAR(box.size.height, first.size.height, 1.5f);
    }
}

TEST_F(ChoseGameSceneTest, SiblingAppsOpenThroughTheJavaSideUnlessAPartnerBuildHidesThem)
{
    ChoseGameScene* scene = enter();
    ASSERT_TRUE(test.tap(test.findByName("onBtnChan")));
    ASSERT_TRUE(test.tap(test.findByName("onBtnPoker")));
    // The two entries also show the order of the taps. The same scene pointer further down shows
    // that the chooser was not rebuilt on the way.
    EXPECT_EQ(java, (std::vector<std::string>{"linkAppChan com.quellwork.velmarin", "linkAppPoker com.quellwork.sablepoint"}));
    EXPECT_EQ(scenes().m_iCurrentScene, kSceneChooseGame);
    EXPECT_EQ(test.findByType<ChoseGameScene>(), scene);

    JavaBridge::instance().clear();  // a Java side without the methods: skipped, the chooser stays
    EXPECT_TRUE(test.tap(test.findByName("onBtnChan")));
    EXPECT_EQ(scenes().m_iCurrentScene, kSceneChooseGame);

    // Set before entering again, so that the new visit is built with the partner index in place.
    GVariables::indexPartner = 1;
    scene = enter();
    EXPECT_FALSE(test.tap(test.findByName("onBtnChan")));
    EXPECT_FALSE(test.tap(test.findByName("onBtnPoker")));
    EXPECT_FALSE(scene->getNamePlate(7)->isVisible());
    EXPECT_FALSE(scene->getNamePlate(8)->isVisible());
    // Plates 7 and 8 belong to the two sibling apps. Tile 6 is the last game before them, so this
    // shows that the hiding stops there.
    EXPECT_TRUE(scene->getGameButton(6)->isVisible());
}

TEST_F(ChoseGameSceneTest, EnteringDropsTheGameServerLinkAndKeepsAClient)
{
    // Starts without a client, so the one found after entering must have been made by the chooser.
    SFSConnection::mClient.reset();
    enter();
    ASSERT_NE(SFSConnection::mClient, nullptr) << "made for the zone chooser";

    peer::GamePeer game;
    peer::PeerScenario scenario;
    std::string error;
    ASSERT_TRUE(peer::PeerScenario::parse("{}", scenario, error)) << error;
    game.setScenario(std::move(scenario));
    const uint16_t port = game.start();
    ASSERT_NE(port, 0);
    SFSConnection& session = *SFSConnection::getInstance();
    session.initServer();
    session.connectToServer("127.0.0.1", port);
    // Connection events are handled only while the client is waited on, so each round gives it up
    // to 10 ms before asking the condition. The local copy keeps the client alive during the wait,
    // and the test for null covers a moment without one.
    auto pump = [&](const std::function<bool()>& done) {
        return test.pumpUntil([&] {
            if (auto client = SFSConnection::mClient)
                client->waitForEvents(10ms);
            return done();
        });
    };
    ASSERT_TRUE(pump([] { return SFSConnection::mClient->isConnected(); }));
    // Holding a copy keeps the client alive, so a new one can't take the same address and the
    // comparison below really means the same object.
    const auto before = SFSConnection::mClient;

    enter();
    EXPECT_EQ(SFSConnection::mClient, before) << "the connected client is kept";
    // The link goes down through later events, not within the scene switch, so this is pumped for
    // and not checked at once.
    EXPECT_TRUE(pump([] { return !SFSConnection::mClient->isConnected(); }));
    game.stop();
}

TEST_F(ChoseGameSceneTest, TheNewsIsFetchedOnceAndShownInThePopup)
{
    ChoseGameScene* scene = enter();
    settle();
    ASSERT_EQ(GVariables::m_vNewsData->size(), 3u);
    EXPECT_EQ(GVariables::m_vNewsData->at(0)->linkTo, "Khai trương sảnh");
    // The peer keeps a log by path, so this counts downloads that really reached it.
    const auto fetched = peer.requestsTo("/news.xml");
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].method, "GET");

    ASSERT_TRUE(test.tap(scene->getBottomBar()->getNewsButton()));
    test.advance(0.5);
    NewsPopup* popup = test.findByType<NewsPopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<ItemNews*> rows = test.findAllOfType<ItemNews>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->getTitle(), "Giải đấu cuối tuần");
    // The popup opens on the first entry. Tapping the third row's arrow then has to swap the
    // content to index 2.
    EXPECT_EQ(popup->getContentLabel()->getString(), GVariables::m_vNewsData->at(0)->label);
    ASSERT_TRUE(test.tap(rows[2]->getArrow()));
    EXPECT_EQ(popup->getContentLabel()->getString(), GVariables::m_vNewsData->at(2)->label);

    // Leaves the chooser and returns. The news list is global and survives the scene, which is why
    // the peer's count must stay at one.
    scenes().switchScene(kSceneChooseZone);
    enter();
    settle();
    EXPECT_EQ(peer.requestsTo("/news.xml").size(), 1u) << "the list is full: no second download";
    EXPECT_EQ(GVariables::m_vNewsData->size(), 3u);
}

TEST_F(ChoseGameSceneTest, AReplyThatIsNotAWholeFeedLeavesTheListEmptyForTheNextVisit)
{
    // A well-formed feed with one item, whose b element ends up as the label. Sent with 404 and
    // 500 it must be turned down, which shows that the status counts and not just the parsing.
    const std::string xml = "<r><l><i><a>1</a><b>Lỗi</b><c>Trang lỗi</c></i></l></r>";
    const struct {
        const char* why;
        int status;
        std::string body;
    } cases[] = {
        {"a 404 page that parses", 404, xml},
        {"a 500 page that parses", 500, xml},
        {"not XML", 200, "<html><body>"},
        {"no items", 200, "<r/>"},
    };
    size_t sent = 0;  // grows on every visit; the peer logs a 404 twice, so no exact count
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        peer.setReply("/news.xml", {c.status, c.body, "application/xml"});
        enter();
        settle();
        EXPECT_GT(peer.requestsTo("/news.xml").size(), sent) << "tried again on every visit";
        sent = peer.requestsTo("/news.xml").size();
        EXPECT_TRUE(GVariables::m_vNewsData->empty());
        // Leaves the chooser so that the next round is a new visit with its own download.
        scenes().switchScene(kSceneChooseZone);
    }
    // The very text refused twice above is taken once the status is 200, and the failed visits
    // have left nothing that blocks it.
    peer.setReply("/news.xml", {200, xml, "application/xml"});
    enter();
    settle();
    ASSERT_EQ(GVariables::m_vNewsData->size(), 1u);
    EXPECT_EQ(GVariables::m_vNewsData->at(0)->label, "Lỗi");
}

TEST_F(ChoseGameSceneTest, APopupOpenedBeforeTheReplyIsEmptyAndTheNextOneIsNot)
{
    // Holds the download back until set_value. If an assertion ends the test early, the promise's
    // destructor also makes the future ready, so the worker is not left waiting.
    std::promise<void> gate;
    // A shared future can be copied into the hook, which a plain future can't, and it may be
    // waited on more than once.
    std::shared_future<void> open = gate.get_future().share();
    WebClient::instance().setTransportHook([open](const std::string& url) {
        if (url.find("/news.xml") != std::string::npos)
            open.wait();  // the worker holds the download until the popup is up
    });
    ChoseGameScene* scene = enter();
    ASSERT_TRUE(test.tap(scene->getBottomBar()->getNewsButton()));
    test.advance(0.5);
    EXPECT_TRUE(test.findAllOfType<ItemNews>().empty());
    EXPECT_EQ(test.findByType<NewsPopup>()->getContentLabel()->getString(), "");
    // Has to come before settle, which would otherwise wait its full 5 seconds for a held request
    // and fail.
    gate.set_value();
    settle();
    EXPECT_EQ(GVariables::m_vNewsData->size(), 3u);
    EXPECT_TRUE(test.findAllOfType<ItemNews>().empty()) << "the open popup keeps its snapshot";

    test.findByType<NewsPopup>()->onClose();
    test.frame();
    ASSERT_TRUE(test.tap(scene->getBottomBar()->getNewsButton()));
    test.advance(0.5);
    EXPECT_EQ(test.findAllOfType<ItemNews>().size(), 3u);
}

TEST_F(ChoseGameSceneTest, TheSettingsButtonOpensTheEffectsSwitch)
{
    ChoseGameScene* scene = enter();
    // The switch toggles the effects, so starting from full volume makes the tap mean off.
    SoundManager::setVolume(1.0f);
    ASSERT_TRUE(test.tap(scene->getBottomBar()->getSettingButton()));
    test.advance(0.5);
    OVSettingLayer* settings = test.findByType<OVSettingLayer>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getZOrder(), 10);
    ASSERT_TRUE(test.tap(settings->getSoundSwitch()));
    EXPECT_EQ(SoundManager::getVolume(), 0.0f);
    ASSERT_TRUE(test.tap(settings->getCloseButton()));
    test.frame();
    EXPECT_EQ(test.findByType<OVSettingLayer>(), nullptr);
    // The volume lives in the sound manager, not in the layer, so closing the layer must not bring
    // it back. Tear-down sets it to full again.
    EXPECT_EQ(SoundManager::getVolume(), 0.0f) << "kept for the run";
}

TEST_F(ChoseGameSceneTest, ChangePasswordAndAvatarEntriesBySignInKind)
{
    const struct {
        int typeLogin;
        bool popup;
        const char* box;
    } cases[] = {
        {0, true, "<no box>"},
        {1, false, "Không đổi được pass khi Chơi ngay hoặc đăng nhập bằng tài khoản Facebook!"},
        {2, false, "Không đổi được pass khi Chơi ngay hoặc đăng nhập bằng tài khoản Facebook!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeLogin);
        GVariables::m_iTypeLogin = c.typeLogin;
        ChoseGameScene* scene = enter();
        scene->onChangePassPress();  // the bar offers the entry to account sign-ins only
        test.advance(0.5);
        // The tag and the type are checked separately: the popup must exist and must also be a
        // direct child of the scene under the tag other code looks for.
        EXPECT_EQ(scene->getChildByTag(ChoseGameScene::kChangePassTag) != nullptr, c.popup);
        EXPECT_EQ(test.findByType<ChangePassPopup>() != nullptr, c.popup);
        EXPECT_EQ(message(), c.box);
        // Cleared before the menu is used, since message would otherwise report the alert from the
        // step above.
        closeBoxes();
        ASSERT_TRUE(tapEntry(scene, 1));
        EXPECT_EQ(message(), "Chức năng đang phát triển");
    }
    GVariables::m_iTypeLogin = 0;
    ChoseGameScene* scene = enter();
    ASSERT_TRUE(tapEntry(scene, 2));
    test.advance(0.5);
    EXPECT_NE(scene->getChildByTag(ChoseGameScene::kChangePassTag), nullptr) << "through the menu";
}

TEST_F(ChoseGameSceneTest, ThePasswordChangeReplyClosesThePopupOnlyWithErrAndStatusOne)
{
    const struct {
        const char* why;
        int status;
        const char* body;
        bool popupAfter;
        const char* box;
    } cases[] = {
        {"changed", 200, R"({"status":1,"err":["a","b"]})", false, "a. b. "},
        {"refused", 200, R"({"status":0,"err":["Mật khẩu cũ không đúng"]})", true, "Mật khẩu cũ không đúng. "},
        {"status 1 without err shows nothing", 200, R"({"status":1})", true, "<no box>"},
        {"not JSON", 502, "<html>", true, "<no box>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        peer.setReply("/password/mchange", {c.status, c.body, "application/json"});
        // Forgets the previous round's post, so that exactly one is expected in each round.
        peer.clearLog();
        ChoseGameScene* scene = enter();
        ASSERT_TRUE(tapEntry(scene, 2));
        test.advance(0.5);
        auto* popup = test.findByType<ChangePassPopup>();
        ASSERT_NE(popup, nullptr);
        // The texts hold an accent, an ampersand and a space to exercise the form encoding. In the
        // expected body ũ becomes %C5%A9, & becomes %26 and the space %20, so a typed & can't
        // split the field.
        const std::pair<TextInput*, const char*> typed[] = {
            {popup->getOldField(), "cũ&1"}, {popup->getNewField(), "mới 2"}, {popup->getAgainField(), "mới 2"}};
        for (const auto& [field, text] : typed) {
            ASSERT_TRUE(test.attach(field));
            test.type(text);
            test.detach();
        }
        test.advance(0.3);
        // Starts after the typing and covers both the sending and the reply.
        LogCapture log;
        ASSERT_TRUE(test.tap(popup->getOkButton()));
        EXPECT_TRUE(scene->getLoading()->isVisible());
        settle();
        EXPECT_FALSE(scene->getLoading()->isVisible());
        EXPECT_EQ(scene->getChildByTag(ChoseGameScene::kChangePassTag) != nullptr, c.popupAfter);
        EXPECT_EQ(message(), c.box);
        const auto posts = peer.requestsTo("/password/mchange");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].body,
                  "oldPass=c%C5%A9%261&newPass=m%E1%BB%9Bi%202&confirmPass=m%E1%BB%9Bi%202&device=1&gate=44&session=" +
                      std::string(kSid));
        // The typed password would appear percent-encoded in a logged body and slip past the plain
        // search, so the field name oldPass is looked for as well.
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find(kSid), std::string::npos) << line;
            EXPECT_EQ(line.find("mới 2"), std::string::npos) << line;
            EXPECT_EQ(line.find("oldPass"), std::string::npos) << line;
        }
    }
}

TEST_F(ChoseGameSceneTest, PasswordRecoveryAsksForADeviceCodeOnlyWhenPaymentsAreOn)
{
    GVariables::m_iTypeLogin = 2;
    ChoseGameScene* scene = enter();
    ASSERT_TRUE(tapEntry(scene, 2));
    EXPECT_EQ(message(), "Chức năng đang phát triển");
    // Gives a request the time to reach the peer, so that the empty log below means none was sent.
    settle();
    EXPECT_TRUE(peer.requestsTo("/deviceid/gencode").empty());
    EXPECT_TRUE(java.empty());

    const struct {
        const char* why;
        const char* body;
        const char* box;
        std::vector<std::string> java;
    } cases[] = {
        {"code 1", R"({"code":1,"message":"ok","data":{"sms_code":12}})", "<no box>",
         {R"(sendSMS {"sid":"8077","syntax":"RZN 12"})"}},
        {"refused", R"({"code":0,"message":"Thiết bị chưa gắn với tài khoản nào"})",
         "Thiết bị chưa gắn với tài khoản nào", {}},
    };
    // Set before entering, as the menu row's text with the price is expected on the next visit.
    GVariables::m_bShowMoney = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        peer.setReply("/deviceid/gencode", {200, c.body, "application/json"});
        peer.clearLog();
        java.clear();
        scene = enter();
        EXPECT_EQ(scene->getBottomBar()->getMenuEntry(2)->getItem(0)->getString(), "Lấy mật khẩu (500 VND)");
        ASSERT_TRUE(tapEntry(scene, 2));
        EXPECT_TRUE(scene->getLoading()->isVisible());
        settle();
        EXPECT_FALSE(scene->getLoading()->isVisible());
        const auto posts = peer.requestsTo("/deviceid/gencode");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].body, "device_id=dev-77");
        EXPECT_EQ(java, c.java);
        EXPECT_EQ(message(), c.box);
    }
}

TEST_F(ChoseGameSceneTest, EveryWayOutForgetsWhoSignedIn)
{
    const struct {
        const char* why;
        int typeLogin;
        int how;   // 0 the menu's sign-out, 1 the back key, 2 the social sign-out entry
        bool leaves;
        const char* box;
    } cases[] = {
        {"sign-out", 0, 0, true, "<no box>"},
        {"back key", 2, 1, true, "<no box>"},
        {"social sign-out", 1, 2, true, "<no box>"},
        {"social sign-out without a social sign-in", 0, 2, false, "Bạn chưa đăng nhập qua Facebook!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A way out wipes these, so they are filled in again for every case. Otherwise the checks
        // for empty values would pass without anything having been cleared.
        GVariables::m_sSid = kSid;
        GVariables::m_iPellavoId = 1002;
        GVariables::m_sUserName = "Lan";
        GVariables::m_iTypeLogin = c.typeLogin;
        SocialLogin::instance().setAnswer(0, "tok");
        SocialLogin::instance().login("email", [](int, const std::string&) {});
        // The login's answer is taken in during a frame, so the state is checked only afterwards.
        test.frame();
        ASSERT_TRUE(SocialLogin::instance().isLoggedIn());
        built.clear();
        ChoseGameScene* scene = enter();
        switch (c.how) {
        case 0: ASSERT_TRUE(tapEntry(scene, 3)); break;
        case 1: {  // the back key asks first
            test.pressBack();
            auto* question = test.findByType<AlertPopup>();
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->getMessage(), ChoseGameScene::kSignOutQuestion);
            ASSERT_TRUE(test.tap(question->getOkButton()));
            break;
        }
        // Called directly, so that the case without a social sign-in can be tried too.
        default: scene->onLogoutFBPress(); break;
        }
        EXPECT_EQ(scenes().m_iCurrentScene, c.leaves ? kSceneLogin : kSceneChooseGame);
        EXPECT_EQ(built, c.leaves ? std::vector<int>{kSceneLogin} : std::vector<int>{});
        EXPECT_EQ(GVariables::m_sSid.empty(), c.leaves);
        EXPECT_EQ(GVariables::m_iPellavoId == 0, c.leaves);
        EXPECT_EQ(GVariables::m_sUserName.empty(), c.leaves);
        if (c.leaves) {
            EXPECT_EQ(GVariables::m_iTypeLogin, 0);
        }
        // Only a social sign-out that goes through ends the social session. With how 0 or 1 the
        // first half is true; with how 2 the result is false when the scene is left and true when
        // the entry refused.
        EXPECT_EQ(SocialLogin::instance().isLoggedIn(), c.how != 2 || !c.leaves);
        EXPECT_EQ(message(), c.box);
        test.frame();
        SocialLogin::instance().reset();
    }
}

TEST_F(ChoseGameSceneTest, AnAvatarChangedOnAnotherThreadReloadsInTheNextFrame)
{
    enter();
    settle();
    const std::string avatar = "/avatar/1002.ava";
    ASSERT_EQ(peer.requestsTo(avatar).size(), 1u);
    std::thread java([] { NativeEntry::onNativeAvatarChanged(); });
    java.join();
    // No frame has run since the call, so a request started on the other thread would have reached
    // the peer by now and raised the count.
    ASSERT_TRUE(WebClient::instance().waitIdle(5s));
    EXPECT_EQ(peer.requestsTo(avatar).size(), 1u) << "nothing runs on the calling thread";
    settle();  // the queued post runs here, on the main thread
    // The first settle runs the post that starts the download; this one waits for that download to
    // finish.
    settle();
    EXPECT_EQ(peer.requestsTo(avatar).size(), 2u);
}

TEST_F(ChoseGameSceneTest, TheOverlayGivingUpSaysSoAndTheStripStaysUsable)
{
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    WebClient::instance().setTransportHook([open](const std::string& url) {
        if (url.find("/deviceid/gencode") != std::string::npos)
            open.wait();
    });
    // Kind 2 with payments on is the combination in which menu row 2 sends the request held back
    // above.
    GVariables::m_iTypeLogin = 2;
    GVariables::m_bShowMoney = true;
    ChoseGameScene* scene = enter();
    EXPECT_EQ(scene->getSupportLine()->getString(), "Hỗ trợ hành chính: " + Settings::instance().m_sSupportPhone);
    ASSERT_TRUE(tapEntry(scene, 2));
    ASSERT_TRUE(scene->getLoading()->isVisible());
    // The tap's result is left unchecked on purpose, as the overlay covers the tile. The scene and
    // the game id below tell whether it got through.
    test.tap(scene->getGameButton(0));
    EXPECT_EQ(scenes().m_iCurrentScene, kSceneChooseGame) << "the games lie under the overlay";
    EXPECT_EQ(GVariables::m_idCurrentGame, "");
    EXPECT_TRUE(test.tap(scene->getBottomBar()->getSettingButton())) << "the bar lies above it";
    test.findByType<OVSettingLayer>()->onClose();
    // Runs past the overlay's time limit while the request is still held, so the alert can't come
    // from a reply.
    test.advance(10.5);
    EXPECT_FALSE(scene->getLoading()->isVisible());
    EXPECT_EQ(message(), "Có lỗi xảy ra, bạn vui lòng thử lại!");
    // Released only after the checks, so that no reply can hide the overlay before its own limit
    // does.
    gate.set_value();
}

}  // namespace
