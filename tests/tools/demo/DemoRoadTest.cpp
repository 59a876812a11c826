// The demo driver against both local peers in this process, on ports the system picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/CommandLine.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/SdlTestDrivers.h"
#include "games/xito/XITO_GameScene.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/RoomProtocol.h"
#include "tests/e2e/RoadFixture.h"
#include "tools/demo/DemoAccount.h"
#include "tools/demo/DemoRoad.h"
#include "tools/demo/DemoRun.h"

namespace {

using demo::DemoRoad;

// The account file is found from the source tree, so the tests do not depend on the folder they
// are started in.
const std::string kAccountFile = std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/data/demo_account.json";

// The road's app and peers, drawn offscreen as the app's --demo run draws.
class DemoRoadTest : public roadtest::RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function. Without this check
        // the code below would go on with a host or peers that are not ready.
        if (HasFatalFailure())
            return;
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*test.host().view());
        ASSERT_TRUE(renderer);
        test.host().setRenderer(renderer);
        // The test's name keeps the folders of different tests apart. In a parameterised test that
        // name includes the parameter, as in PlaysTheGamesRoadToItsEnd/tlmn, so each case has its
        // own.
        shots = platform::testing::shotFolder(std::string("demo-") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void TearDown() override
    {
        // The base ends the app and its peers first, while the render services they may draw with
        // are still installed. The folder name is empty if the set-up stopped early, and then
        // there is nothing to remove.
        RoadTest::TearDown();
        platform::ScreenCapture::instance().reset();
        platform::RenderServices::uninstall();
        if (!shots.empty() && !platform::testing::keepShots())
            std::filesystem::remove_all(shots);
    }

    DemoRoad::Options options()
    {
        std::string error;
        const auto account = demo::DemoAccount::read(kAccountFile, error);
        // EXPECT and not ASSERT, because this function returns a value and ASSERT works only in
        // void functions. A failed read is still reported, and the options then go out without an
        // account.
        EXPECT_TRUE(account) << error;
        DemoRoad::Options o;
        if (account) {
            o.account = account->account;
            o.password = account->password;
        }
        o.shotFolder = shots;
        return o;
    }

    // Counts the distinct colours in a sample of every third pixel across and down, 320 by 214
    // points for a 960 by 640 picture. A blank frame has a single colour, so the callers ask for
    // more than eight.
    static size_t colours(const platform::PixelImage& image)
    {
        std::set<uint32_t> seen;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) {
                const platform::Color8 c = image.pixel(x, y);
                // Red, green and blue are packed into one number so that the set can compare them:
                // 1, 2, 3 becomes 0x010203. Alpha is left out.
                seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        return seen.size();
    }

    std::shared_ptr<platform::TreeRenderer> renderer;
    std::string shots;
};

}  // namespace

// The whole road with the peer's demo account: the table reached, the scripted hand played
// to its result, back in the lobby, and a real picture of every screen.
TEST_F(DemoRoadTest, DrivesTheRoadToATienLenHandAndPicturesEveryScreen)
{
    AppDelegate app;
    std::vector<std::string> said;
    DemoRoad::Options o = options();
    // The lines are collected by reference, so the list is declared before the road and outlives
    // it.
    o.say = [&](const std::string& line) { said.push_back(line); };
    DemoRoad road(test, o);

    // The outcome is asserted, since the checks below read messages and pictures that exist only
    // after a complete run. On failure the step and the cause are printed.
    ASSERT_EQ(road.run(app), DemoRoad::Outcome::Done) << road.step() << ": " << road.problem();
    EXPECT_EQ(scene(), kSceneLobby);
    EXPECT_EQ(peers.web()->requestsTo("/users/login").size(), 1u);
    EXPECT_EQ(signIns("TlmnLobby"), 1u);
    EXPECT_EQ(signIns("TlmnTapSu"), 1u);
    // At least two joins are needed for the first and the last to be different messages. Joins in
    // between are allowed and not checked.
    ASSERT_GE(sent("client_joinroom").size(), 2u);
    EXPECT_EQ(sent("client_joinroom")[0].data, texts({"ban1"})) << "the first free table";
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"cho1"})) << "back in the lobby's room";
    ASSERT_EQ(sent("121").size(), 2u) << "a single and a pair";
    EXPECT_EQ(sent("121")[0].data, (platform::PayloadBuffer::Bytes{0, 1}));
    EXPECT_EQ(sent("123").size(), 1u) << "one pass";

    const std::vector<std::string> expected = {"tlmn-1-sign-in.png", "tlmn-2-game-chooser.png",
                                               "tlmn-3-zone-chooser.png", "tlmn-4-lobby.png", "tlmn-5-table.png",
                                               "tlmn-6-hand.png", "tlmn-7-result.png", "tlmn-8-back-in-the-lobby.png"};
    ASSERT_EQ(road.pictures().size(), expected.size());
    std::set<std::string> told(said.begin(), said.end());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const std::string& path = road.pictures()[i];
        EXPECT_EQ(std::filesystem::path(path).filename(), expected[i]);
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(shots));
        const auto image = platform::PixelImage::load(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), 960);
        EXPECT_EQ(image->height(), 640);
        EXPECT_GT(colours(*image), 8u) << "a real picture, not a blank frame";
        bool where = false;
        // The path may stand anywhere in a line, so the wording around it is free to change.
        for (const std::string& line : said)
            where = where || line.find(path) != std::string::npos;
        EXPECT_TRUE(where) << "the run says where the picture is";
    }
    // Each line the driver said is searched, so the password cannot slip out through progress
    // messages.
    for (const std::string& line : said)
        EXPECT_EQ(line.find(o.password), std::string::npos) << line;
}

// Every game's road to its end against the one peer set-up, with its eight pictures; the
// result picture is taken once the hand's summary or result shows.
class DemoGameRoadTest : public DemoRoadTest, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override
    {
        DemoRoadTest::TearDown();
        // These two flags are static and outlive the scene. They are put back after every game,
        // not just the one that uses them, so that no case depends on which ran before it.
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
    }
};

TEST_P(DemoGameRoadTest, PlaysTheGamesRoadToItsEnd)
{
    const std::string game = GetParam();
    AppDelegate app;
    DemoRoad::Options o = options();
    o.game = game;
    DemoRoad road(test, o);
    ASSERT_EQ(road.run(app), DemoRoad::Outcome::Done) << road.step() << ": " << road.problem();
    EXPECT_EQ(scene(), kSceneLobby);
    // No message box may be left over. If one is, its text is printed to tell what went wrong.
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    const std::vector<std::string> screens = {"1-sign-in", "2-game-chooser", "3-zone-chooser", "4-lobby",
                                              "5-table", "6-hand", "7-result", "8-back-in-the-lobby"};
    ASSERT_EQ(road.pictures().size(), screens.size());
    // The driver puts the game's name in front of each screen's name, so tlmn gives
    // tlmn-1-sign-in.png. The order of the pictures is checked along with their names.
    for (size_t i = 0; i < screens.size(); ++i)
        EXPECT_EQ(std::filesystem::path(road.pictures()[i]).filename(), game + "-" + screens[i] + ".png");
}

// The list comes from the driver itself, so a game added there is tested without a change here.
// Its name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Games, DemoGameRoadTest, ::testing::ValuesIn(DemoRoad::games()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A kick during the hand takes the table away between the driver's steps: the step fails,
// the lobby shows the kick, and nothing reads the table that went.
TEST_F(DemoRoadTest, AKickDuringTheHandEndsTheRoadWithItsCause)
{
    AppDelegate app;
    DemoRoad::Options o = options();
    // The driver's own progress line serves as the trigger. The kick is sent from inside the
    // callback, while the driver is still in the step that announced the hand, so the timing does
    // not hang on a clock.
    o.say = [&](const std::string& line) {
        if (line.find("dealt hand") == std::string::npos)
            return;
        // The kick is built by hand as the server would send it: an extension message with command
        // 104, whose parameters carry a buffer holding the reason shown to the player.
        platform::ParamObject m;
        m.putText(platform::RoomProtocol::kKind, platform::RoomProtocol::kExtension);
        m.putText(platform::RoomProtocol::kCmd, "104");
        auto params = platform::ParamObject::create();
        auto data = platform::PayloadBuffer::create();
        data->writeText("Bạn bị mời ra khỏi bàn");
        params->putBuffer(platform::ParamObject::kData, data);
        m.putObject(platform::RoomProtocol::kParams, params);
        std::vector<uint8_t> frame;
        // ASSERT leaves only this callback. If the encoding failed, no kick would be sent and the
        // test would go on to fail at the outcome below.
        ASSERT_TRUE(platform::MessageCodec::encodeFrame(m, frame));
        peers.game().sendRawToAll(std::move(frame));
    };
    DemoRoad road(test, o);
    // Failed is the right end here. The step names where the road broke off, and the reason sent
    // with the kick must have reached a box in the lobby.
    EXPECT_EQ(road.run(app), DemoRoad::Outcome::Failed);
    EXPECT_EQ(road.step(), "play the hand");
    EXPECT_FALSE(road.problem().empty());
    EXPECT_EQ(scene(), kSceneLobby);
    EXPECT_NE(boxTexts().find("Bạn bị mời ra khỏi bàn"), std::string::npos) << boxTexts();
}

// A second run on the data folder of the first: the remembered account signs in by itself
// while the driver waits, and the road goes on from the game chooser.
TEST_F(DemoRoadTest, ASecondRunOnOneDataFolderSignsInByItself)
{
    {
        // The inner block destroys the first road and app before anything is reset, so neither is
        // alive when the host and the connection under them go.
        AppDelegate app;
        DemoRoad road(test, options());
        ASSERT_EQ(road.run(app), DemoRoad::Outcome::Done) << road.step() << ": " << road.problem();
    }
    // The run ends as the app's demo run ends; the next starts afresh on the same folder.
    platform::WebClient::instance().dropAll();
    // The connection is closed before its object is released, and both happen before the host is
    // reset. The renderer is handed over again after that reset, so the second run can be drawn
    // too.
    SFSConnection::mClient->disconnect();
    SFSConnection::mClient.reset();
    test.host().reset();
    test.host().setRenderer(renderer);
    // These are process-wide values, which a fresh process would start with by itself. They are
    // set by hand because both runs share one process, and otherwise the second would begin with
    // the first one's session, servers and scene.
    GVariables::m_bStartApp = true;
    GVariables::m_bGetConfig = false;
    GVariables::m_bSwitchZone = false;
    GVariables::m_vGameServerData->clear();
    GVariables::m_sSid.clear();
    GVariables::m_iSfsId = 0;
    roadtest::manager().m_iCurrentScene = 0;

    AppDelegate app;
    std::vector<std::string> said;
    DemoRoad::Options o = options();
    o.say = [&](const std::string& line) { said.push_back(line); };
    DemoRoad road(test, o);
    // The steps are called one by one instead of through run, because only the start of the road
    // differs the second time. The chain stops at the first step that fails, and its name is then
    // printed.
    ASSERT_TRUE(road.launch(app) && road.signIn() && road.chooseTheGame()) << road.step() << ": " << road.problem();
    EXPECT_NE(std::find(said.begin(), said.end(), "signed in on its own: the data folder remembers an account"),
              said.end());
    // The count covers both runs: one sign-in typed by the driver and one made by the app itself.
    EXPECT_EQ(peers.web()->requestsTo("/users/login").size(), 2u) << "the second by the remembered account";
    // A picture's number belongs to its screen and not to its place in the list. With the sign-in
    // skipped, the first picture is still number 2.
    ASSERT_EQ(road.pictures().size(), 2u) << "no sign-in screen to picture";
    EXPECT_EQ(std::filesystem::path(road.pictures()[0]).filename(), "tlmn-2-game-chooser.png");
}

// How a run ends before the road's end: a step that does not finish, with its name and
// cause, within its bounded wait; a frame budget or a stop between frames, with no failure.
struct EarlyEnd {
    // Also the end of the test's name, so letters and digits only.
    const char* name;
    const char* password;       // none: the demo account's
    // With 0 a step that is not finished at once fails.
    double stepSeconds;
    // 0 means no limit: the cases with 0 end for other reasons and not for want of frames.
    uint64_t maxFrames;
    bool stopInTheChooser;
    DemoRoad::Outcome outcome;
    const char* step;           // none: any
    // Must not be null, since its first character is read to tell whether a failure is expected.
    const char* problem;        // a part of the cause; empty for no failure
};

// GoogleTest finds this by the type of its argument and uses it to show the case. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const EarlyEnd& c, std::ostream* os) { *os << c.name; }

class DemoRoadEndTest : public DemoRoadTest, public ::testing::WithParamInterface<EarlyEnd> {};

TEST_P(DemoRoadEndTest, EndsAtTheStepWithItsCause)
{
    const EarlyEnd& c = GetParam();
    AppDelegate app;
    DemoRoad::Options o = options();
    // The new password replaces the account's in the options, so the check further down looks for
    // the one that was really typed.
    if (c.password)
        o.password = c.password;
    o.stepSeconds = c.stepSeconds;
    o.maxFrames = c.maxFrames;
    uint64_t framesAtStop = 0;
    // The callback is set for this case alone. It says no until the game chooser is the current
    // scene, so the stop always falls at the same point of the road.
    if (c.stopInTheChooser)
        o.stopAsked = [&] {
            if (scene() != kSceneChooseGame)
                return false;
            // Only the first yes records the frame count. If the driver asks again some frames
            // later, the earlier number stays, and the comparison at the end shows that frames
            // were drawn after the stop.
            framesAtStop = framesAtStop ? framesAtStop : test.host().frameCount();
            return true;
        };
    DemoRoad road(test, o);

    EXPECT_EQ(road.run(app), c.outcome) << road.step() << ": " << road.problem();
    // The frame limit case names no step, because where the 40th frame falls depends on how fast
    // the peers answer.
    if (c.step) {
        EXPECT_EQ(road.step(), c.step);
    }
    // A stop or a spent frame budget is not a failure, so its cause must be empty. For the
    // failures a part of the text is enough, as the rest quotes what is on the screen.
    if (*c.problem) {
        EXPECT_NE(road.problem().find(c.problem), std::string::npos) << road.problem();
    } else {
        EXPECT_TRUE(road.problem().empty()) << road.problem();
    }
    EXPECT_EQ(road.problem().find(o.password), std::string::npos) << "the password is never told";
    // Not more than the budget, rather than exactly the budget, is what the run promises.
    if (c.maxFrames) {
        EXPECT_LE(test.host().frameCount(), c.maxFrames);
    }
    if (c.stopInTheChooser) {
        EXPECT_EQ(test.host().frameCount(), framesAtStop) << "no frame after the stop";
    }
    EXPECT_TRUE(sent("121").empty()) << "no card was played";
}

// Four ways to end early: a wrong password, no time at all for the first step, a budget of 40
// frames, and a stop in the chooser. The first two fail with a cause, the others end without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoRoadEndTest,
    ::testing::Values(
        EarlyEnd{"refused", "not-the-password", 10.0, 0, false, DemoRoad::Outcome::Failed, "sign in",
                 "the game chooser did not come; the screen says ["},
        EarlyEnd{"noTime", nullptr, 0.0, 0, false, DemoRoad::Outcome::Failed, "start the app",
                 "the remote configuration did not come within 0 s"},
        EarlyEnd{"frameLimit", nullptr, 10.0, 40, false, DemoRoad::Outcome::OutOfFrames, nullptr, ""},
        EarlyEnd{"signal", nullptr, 10.0, 0, true, DemoRoad::Outcome::Stopped, "choose Tiến lên", ""}),
    [](const ::testing::TestParamInfo<EarlyEnd>& info) { return std::string(info.param.name); });

TEST(DemoAccount, ReadsOnlyAWholeAccount)
{
    // The process id keeps test processes that run at the same time out of each other's files.
    const std::string dir = ::testing::TempDir() + "demo-account-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const struct {
        const char* name;
        const char* text;  // none: no file
        bool ok;
    } cases[] = {
        {"the shipped file's form", R"({"account": "lan", "password": "lan-pass"})", true},
        {"no file", nullptr, false},
        {"not JSON", "account=lan", false},
        {"an array", R"(["lan", "lan-pass"])", false},
        {"no password", R"({"account": "lan"})", false},
        {"an empty account", R"({"account": "", "password": "secret-word"})", false},
        {"a number for the password", R"({"account": "lan", "password": 5})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/account.json";
        // All cases share one path. The file of the case before has to go, or the case without a
        // file would read that one.
        std::filesystem::remove(path);
        // The stream is a temporary, so it is closed and the text is on disk before the read
        // below.
        if (c.text)
            std::ofstream(path) << c.text;
        std::string error;
        const auto account = demo::DemoAccount::read(path, error);
        EXPECT_EQ(account.has_value(), c.ok) << error;
        if (account) {
            EXPECT_EQ(account->account, "lan");
            EXPECT_EQ(account->password, "lan-pass");
        } else {
            // The error has to name the file, so the user can find it, but not repeat its
            // contents. The case with the empty account holds a real password to prove that.
            EXPECT_NE(error.find(path), std::string::npos) << error;
            EXPECT_EQ(error.find("secret-word"), std::string::npos) << error;
        }
    }

    // The app's demo run gives up before it starts anything.
    demo::DemoRun::Options run;
    // This file was never written, so the run has no account to sign in with and must return 2 as
    // its exit code.
    run.accountFile = dir + "/none.json";
    run.shotFolder = dir + "/shots";
    EXPECT_EQ(demo::DemoRun::run(run), 2);
    std::filesystem::remove_all(dir);

    std::string error;
    const auto shipped = demo::DemoAccount::read(kAccountFile, error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->account, "lan") << "the peer's demo account in its accounts file";
}

TEST(DemoCommandLine, TheDemoFlags)
{
    // The last two expected values count only for lines that parse; the refused ones leave them at
    // false and empty. A demo turns headless on even when not asked to, and the picture folder is
    // "out" unless another is named.
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool ok;
        bool headless;
        const char* shots;
    } cases[] = {
        {"the demo runs headless", {"--demo", "a.json"}, true, true, "out"},
        {"a picture folder", {"--headless", "--demo", "a.json", "--shots", "/tmp/x", "--frames", "9"}, true, true, "/tmp/x"},
        {"no demo: as before", {"--frames", "9"}, true, false, "out"},
        {"--demo without its file", {"--demo"}, false, false, ""},
        {"an empty file name", {"--demo", ""}, false, false, ""},
        {"an empty folder", {"--demo", "a.json", "--shots", ""}, false, false, ""},
        {"--capture is the plain run's", {"--demo", "a.json", "--capture", "x.png"}, false, false, ""},
        {"a game's road", {"--demo", "a.json", "--game", "tala"}, true, true, "out"},
        {"--game without its name", {"--demo", "a.json", "--game"}, false, false, ""},
        {"--game is the demo's", {"--game", "tala"}, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto line = CommandLine::parse(c.args, error);
        ASSERT_EQ(line.has_value(), c.ok) << error;
        // A refused line must come with a reason. The loop then moves on, as there is no result to
        // look into.
        if (!line) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(line->headless, c.headless);
        EXPECT_EQ(line->shotFolder, c.shots);
    }
}
