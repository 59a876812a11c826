/*
 * Checks the top bar's layout per scene, its title, its room list and the way each button acts.
 * create() lays the bar out for the lobby, and switchScene() then adapts it to the current scene,
 * payment flag and game, so tests set those first and call it afterwards. Most buttons report to
 * the delegate, a chosen room becomes a join request, and Back changes the scene itself. A tap on
 * the outgoing requests and replaced scene factories let the tests see the last two without a
 * server or the real screens. The layout test at the end measures the titles with real font
 * widths.
 */
#include "hall/ButtonBarTop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/host/Screen.h"
#include "platform/render/RenderServices.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/testing/TestHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"
#include "ui/Combobox.h"

using namespace platform;

namespace {

// Collects the delegate's calls in order under short names. Back is missing here: its test watches
// the scene instead.
struct Recorder : ButtonTopDelegate {
    std::vector<std::string> calls;
    void onChoiNgayPress() override { calls.push_back("quickPlay"); }
    void onRankPress() override { calls.push_back("rank"); }
    void onRefreshPress() override { calls.push_back("refresh"); }
    void onBtnNhiemVuPress() override { calls.push_back("missions"); }
    void onBtnKhoBauPress() override { calls.push_back("treasure"); }
};

// One outgoing request as the tap saw it; the text stays empty when the request has no "d" buffer.
struct Sent {
    std::string command;
    std::string text;   // the first Text of "d"
};

class ButtonBarTopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = Sheet::create();
        test.runScreen(sheet);
        // Requests are recorded here with their command and room text, so no connection is needed.
        // The callback captures this fixture, which is why TearDown clears it.
        SFSConnection::setRequestTap([this](const std::string& command, const ParamObject::Ptr& params) {
            Sent s{command, ""};
            if (auto d = params->getBuffer("d"))
                s.text = PayloadBuffer(d->bytes()).readText();
            sent.push_back(s);
        });
    }
    void TearDown() override
    {
        SFSConnection::setRequestTap({});
        // The Back test's factories hold a reference to a vector on its stack. Clearing them here
        // also covers a test that ended early, and does no harm where none were set.
        for (int id : {kSceneChooseGame, kSceneChooseZone})
            SceneManager::overrideFactory(id, nullptr);
        GVariables::m_bShowMoney = false;
        GVariables::m_bBackFromLobby = false;
        GVariables::m_idCurrentGame.clear();
        GVariables::m_sCurrentRoom.clear();
        scenes().m_iCurrentScene = 0;
    }

    static SceneManager& scenes() { return *Singleton<SceneManager>::getInstance(); }
    ButtonBarTop* build(int scene)
    {
        // Setting the scene does not shape the bar by itself; a test that wants the scene's layout
        // calls switchScene() afterwards. The former bar stays on the sheet, so a test that builds
        // several has to remove it or start a new sheet.
        scenes().m_iCurrentScene = scene;
        bar = ButtonBarTop::create();
        bar->setDelegate(&recorder);
        sheet->addChild(bar, 1);
        return bar;
    }
    static platform::CountedList<SFSRoomData> rooms(const std::vector<std::pair<const char*, int>>& list)
    {
        platform::CountedList<SFSRoomData> out;
        int number = 0;
        for (const auto& [name, users] : list) {
            SFSRoomData* r = SFSRoomData::create();
            r->name = name;
            r->userCount = users;
            // Numbers follow the list order from 1, and the bar shows them in its texts: the
            // second entry reads "Phòng 2".
            r->number = ++number;
            out.pushBack(r);
        }
        return out;
    }

    platform::testing::TestHost test;
    Sheet* sheet = nullptr;
    ButtonBarTop* bar = nullptr;
    Recorder recorder;
    std::vector<Sent> sent;
};

TEST_F(ButtonBarTopTest, TheLayoutFollowsTheSceneAndThePaymentFlag)
{
    // Missions and treasure need both the zone chooser and the payment flag, while rooms, quick
    // play and refresh belong to the lobby. The last row skips switchScene() and gets the lobby's
    // layout although the zone chooser is current.
    const struct {
        const char* why;
        int scene;
        bool showMoney;
        bool switched;   // switchScene called after the build
        std::vector<bool> shown;  // back, rank, missions, treasure, rooms, quick play, title, refresh
    } cases[] = {
        {"zone chooser, paying", kSceneChooseZone, true, true, {true, true, true, true, false, false, true, false}},
        {"zone chooser, free", kSceneChooseZone, false, true, {true, true, false, false, false, false, true, false}},
        {"lobby", kSceneLobby, true, true, {true, true, false, false, true, true, true, true}},
        {"another scene", kSceneChooseGame, true, true, {false, false, false, false, false, false, false, false}},
        {"the build alone is the lobby's", kSceneChooseZone, true, false, {true, true, false, false, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_bShowMoney = c.showMoney;
        build(c.scene);
        if (c.switched)
            bar->switchScene();
        // Comparing all eight flags as one vector shows the whole layout when a case fails. The
        // order must match the one noted at the expected values.
        const std::vector<bool> shown = {
            bar->getBackButton()->isVisible(),     bar->getRankButton()->isVisible(),
            bar->getMissionsButton()->isVisible(), bar->getTreasureButton()->isVisible(),
            bar->getRoomBox()->isVisible(),        bar->getQuickPlayButton()->isVisible(),
            bar->getTitlePanel()->isVisible(),     bar->getRefreshButton()->isVisible(),
        };
        EXPECT_EQ(shown, c.shown);
        // Taken off before the next case, since build() would put the new bar beside it.
        bar->removeFromParent();
    }
}

TEST_F(ButtonBarTopTest, TheTitleNamesTheGame)
{
    // A game without a title of its own gets an empty one, not its id. As one bar runs through the
    // whole list, "POKER" also shows that the title of "XITO" before it is cleared.
    const struct {
        const char* id;
        const char* title;
    } cases[] = {
        {"TLMN", "TIẾN LÊN MIỀN NAM ONLINE"}, {"TALA", "TÁ LẢ ONLINE"}, {"BINH", "BINH ONLINE"},
        {"COTUONG", "CỜ TƯỚNG ONLINE"},        {"COUP", "CỜ ÚP ONLINE"}, {"SAM", "SÂM ONLINE"},
        {"XITO", "XÌ TỐ ONLINE"},              {"POKER", ""},            {"", ""},
    };
    build(kSceneChooseZone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        GVariables::m_idCurrentGame = c.id;
        // The title is read from the current game at this call, so changing the id alone would
        // leave the old text.
        bar->switchScene();
        EXPECT_EQ(bar->getTitleLabel()->getString(), c.title);
    }
}

TEST_F(ButtonBarTopTest, TheButtonsReportToTheHostWhenATouchEnds)
{
    GVariables::m_bShowMoney = true;
    build(kSceneChooseZone);
    // Rank can be tapped before switchScene(), because it is visible in the lobby layout that the
    // build leaves.
    ASSERT_TRUE(test.tap(bar->getRankButton()));
    // Missions and treasure stay hidden until this call applies the zone chooser's layout.
    bar->switchScene();
    ASSERT_TRUE(test.tap(bar->getMissionsButton()));
    ASSERT_TRUE(test.tap(bar->getTreasureButton()));
    // Quick play and refresh are not shown in the zone chooser, so the scene changes before they
    // are tapped.
    scenes().m_iCurrentScene = kSceneLobby;
    bar->switchScene();
    ASSERT_TRUE(test.tap(bar->getQuickPlayButton()));
    ASSERT_TRUE(test.tap(bar->getRefreshButton()));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rank", "missions", "treasure", "quickPlay", "refresh"}));
    // The bar leaves the action to its delegate and sends no request of its own for these five.
    EXPECT_TRUE(sent.empty());
}

TEST_F(ButtonBarTopTest, RoomsAreListedAndTheCurrentOneIsChosenSilently)
{
    // The current room has to be known before initRoom(), which looks for it in the list to
    // preselect it.
    GVariables::m_sCurrentRoom = "cho2";
    build(kSceneLobby);
    bar->initRoom(rooms({{"cho1", 12}, {"cho2", 0}}));
    Combobox* box = bar->getRoomBox();
    ASSERT_EQ(box->getItemCount(), 2u);
    EXPECT_EQ(box->getItem(0)->getText(), "Phòng 1: 12 người chơi");
    // The key is the room's name, which a join request carries; the text is for display.
    EXPECT_EQ(box->getItem(0)->getKey(), "cho1");
    EXPECT_EQ(box->getItem(1)->getText(), "Phòng 2: 0 người chơi");
    EXPECT_EQ(box->getSelectedKey(), "cho2");
    EXPECT_EQ(bar->getRooms().size(), 2u);
    EXPECT_TRUE(sent.empty()) << "the silent choice sends nothing";

    bar->initRoom(rooms({{"cho1", 3}}));  // a new list replaces the old one
    EXPECT_EQ(box->getItemCount(), 1u);
    EXPECT_EQ(box->getItem(0)->getText(), "Phòng 1: 3 người chơi");
    // The argument may be the very list the bar is about to replace. Emptying that list before
    // reading the argument would leave no rooms, so one item must remain.
    bar->initRoom(bar->getRooms());       // its own list handed back
    EXPECT_EQ(box->getItemCount(), 1u);
}

TEST_F(ButtonBarTopTest, ChoosingAnotherRoomJoinsItAndTheCurrentOneSendsNothing)
{
    GVariables::m_sCurrentRoom = "cho1";
    build(kSceneLobby);
    bar->initRoom(rooms({{"cho1", 12}, {"cho2", 0}}));
    Combobox* box = bar->getRoomBox();
    // The arrow opens the list, which puts the items within reach of a tap. The first choice is
    // the current room and must not cause a join.
    ASSERT_TRUE(test.tap(box->getArrowButton()));
    ASSERT_TRUE(test.tap(box->getItem(0)->getTouchButton()));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(test.tap(box->getArrowButton()));
    ASSERT_TRUE(test.tap(box->getItem(1)->getTouchButton()));
    // Exactly one request after both choices: the first added none, and the second was not sent
    // twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "client_joinroom");
    EXPECT_EQ(sent[0].text, "cho2");
    EXPECT_EQ(GVariables::m_sCurrentRoom, "cho1") << "the session learns the room from the server";
}

TEST_F(ButtonBarTopTest, ARoomNameTooLongToSendSendsNothing)
{
    GVariables::m_sCurrentRoom = "cho1";
    build(kSceneLobby);
    // The string has to outlive the rooms() call below, which receives a bare pointer to its
    // characters.
    const std::string huge(40000, 'r');  // past what a text on the wire can hold
    bar->initRoom(rooms({{"cho1", 12}, {huge.c_str(), 0}}));
    Combobox* box = bar->getRoomBox();
    // Capturing starts after the list is filled, so the message found below comes from the choice
    // and not from initRoom().
    platform::LogCapture log;
    ASSERT_TRUE(test.tap(box->getArrowButton()));
    ASSERT_TRUE(test.tap(box->getItem(1)->getTouchButton()));
    EXPECT_TRUE(sent.empty()) << "no join without its room";
    EXPECT_TRUE(log.contains("a room name of 40000 bytes cannot be sent"));
}

TEST_F(ButtonBarTopTest, BackLeavesWhenTheTouchEndsOnIt)
{
    // Notes which screens get built, so a case can tell a real switch from a mere change of the
    // scene number.
    std::vector<int> built;
    for (int id : {kSceneChooseGame, kSceneChooseZone})
        SceneManager::overrideFactory(id, [&built, id] {
            built.push_back(id);
            Screen* s = Screen::create();
            s->addChild(Sheet::create());
            return s;
        });
    // Back goes up one level: from the lobby to the zone chooser, and from there to the game
    // chooser. Only the first step sets m_bBackFromLobby.
    const struct {
        int from;
        int to;
        bool backFromLobby;
    } cases[] = {
        {kSceneLobby, kSceneChooseZone, true},
        {kSceneChooseZone, kSceneChooseGame, false},
        {kSceneChooseGame, kSceneChooseGame, false},  // nowhere to go back to: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // A successful Back in the previous case has replaced the running screen, so each case
        // begins with a fresh one and an empty record.
        sheet = Sheet::create();
        test.runScreen(sheet);
        GVariables::m_bBackFromLobby = false;
        built.clear();
        build(c.from);
        bar->switchScene();
        // The game chooser's layout hides Back. Showing it by force lets the third case test the
        // action itself, where a hidden button would just ignore the touch.
        bar->getBackButton()->setVisible(true);
        const int before = scenes().m_iCurrentScene;
        const Point2 back = bar->getBackButton()->getWorldCenter();
        // First a touch that begins on the button but ends in the corner, then one that also ends
        // on the button. The first must leave the scene as it was, or the second would prove
        // nothing.
        test.press(back);
        test.release({0, 0});
        EXPECT_EQ(scenes().m_iCurrentScene, before) << "a touch that left the button does nothing";
        EXPECT_TRUE(built.empty());
        test.press(back);
        test.release(back);
        EXPECT_EQ(scenes().m_iCurrentScene, c.to);
        // The third case stays in its scene, so no screen may be built; the other two build
        // exactly one.
        EXPECT_EQ(built.size(), c.from == c.to ? 0u : 1u);
        EXPECT_EQ(GVariables::m_bBackFromLobby, c.backFromLobby);
        test.frame();
    }
}

}  // namespace

// The title bar grows with the frame's width while the title keeps its size: every game's title
// stays between the two ornaments, on a 4:3, the design's and a 16:9 frame.
TEST(ButtonBarTopLayout, EveryTitleStaysBetweenItsOrnaments)
{
    // Each frame size gets its own host, sheet and bar, as the bar takes its width when it is
    // built.
    for (const Extent2 frame : {Extent2{1024, 768}, Extent2{960, 640}, Extent2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        platform::testing::TestHost test(frame);
        // The title's width decides this test, so the labels need real font measurements. The
        // services are removed again at the end of each pass, while the host still exists.
        platform::RenderServices::install();  // the fonts' own widths
        Sheet* sheet = Sheet::create();
        test.runScreen(sheet);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = kSceneLobby;
        ButtonBarTop* bar = ButtonBarTop::create();
        sheet->addChild(bar, 1);
        std::vector<Rect2> ornaments;
        // The ornaments are recognised by their image among the panel's children. The checks below
        // take the first as the left one and the second as the right one, so they depend on the
        // order in which the bar adds them.
        for (const ViewElement* child : bar->getTitlePanel()->getChildren())
            if (auto* picture = dynamic_cast<const Picture*>(child); picture && picture->getImageName() == "hoa_van.png")
                ornaments.push_back(picture->getWorldBoundingBox());
        // Guards the two indexes used below.
        ASSERT_EQ(ornaments.size(), 2u);
        for (const char* game : {"TLMN", "TALA", "BINH", "COTUONG", "COUP", "SAM", "XITO"}) {
            SCOPED_TRACE(game);
            GVariables::m_idCurrentGame = game;
            bar->switchScene();
            // World boxes put the title and the ornaments in one coordinate system, even though
            // they may have different parents. The box is read after switchScene(), since each
            // title has its own width.
            const Rect2 title = bar->getTitleLabel()->getWorldBoundingBox();
            EXPECT_GT(title.minX(), ornaments[0].maxX());
            EXPECT_LT(title.maxX(), ornaments[1].minX());
        }
        // No fixture cleans up after this test, so it resets the static values itself.
        GVariables::m_idCurrentGame.clear();
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        platform::RenderServices::uninstall();
    }
}
