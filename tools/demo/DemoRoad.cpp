/*
 * Plays one game's road through the client by tapping widgets and waiting for the scene number and
 * the GVariables state to change. run() joins the steps with &&, so the first one to return false
 * ends the road. A step names itself with begin(), finds its widgets anew on the current screen,
 * and goes on through tap(), waitFor() and shot(). These helpers ask mayRun() before they act on
 * the host, which is how a stop request, a spent frame budget or an earlier failure halts the
 * road.
 */
#include "tools/demo/DemoRoad.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/AppDelegate.h"
#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "hall/LobbyScene.h"
#include "hall/OVChooseZoneScene.h"
#include "hall/TableLobby.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "ui/AlertPopup.h"

namespace demo {

namespace {

using platform::testing::TestHost;

constexpr size_t kLeastColours = 8;  // fewer in a picture: a blank frame, not a screen

int scene() { return Singleton<SceneManager>::getInstance()->m_iCurrentScene; }


// The order here is the order games() returns. The key also starts the picture file names, the
// button is the widget name looked up in the game chooser, and the last value is the scene that
// means the table is open.
const DemoRoad::Game kGames[] = {
    {"tlmn", "Tiến lên", "onBtnTLMN", kSceneTlmn},      {"sam", "Sâm", "onBtnSam", kSceneSam},
    {"binh", "Mậu binh", "onBtnBinh", kSceneBinh},      {"tala", "Tá lả", "onBtnTaLa", kSceneTala},
    {"xito", "Xì tố", "onBtnXiTo", kSceneXito},         {"cotuong", "Cờ tướng", "onBtnCoTuong", kSceneCoTuong},
    {"coup", "Cờ úp", "onBtnCoUp", kSceneCoUp},
};

// Matches the whole key, case included, so "TLMN" finds nothing. The result points into the static
// table and stays valid for the whole program.
const DemoRoad::Game* gameNamed(const std::string& key)
{
    for (const auto& g : kGames)
        if (key == g.key)
            return &g;
    return nullptr;
}

}  // namespace

DemoRoad::DemoRoad(TestHost& host, Options options) : m_host(host), m_options(std::move(options))
{
    // Reads the member, since the parameter has been moved from. An unknown game leaves m_game
    // null, which run() reports; steps called directly need a known game.
    m_game = gameNamed(m_options.game);
}

const std::vector<std::string>& DemoRoad::games()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const auto& g : kGames)
            out.emplace_back(g.key);
        return out;
    }();
    return keys;
}

bool DemoRoad::knows(const std::string& game) { return gameNamed(game) != nullptr; }

// m_outcome starts as Running and is not set back here, so one DemoRoad object serves one run.
DemoRoad::Outcome DemoRoad::run(AppDelegate& app)
{
    if (!m_game) {
        begin("choose the road");
        fail("no road for the game \"" + m_options.game + "\"");
        return m_outcome;
    }
    if (launch(app) && signIn() && chooseTheGame() && chooseFirstZone() && joinFirstFreeTable() && playTheHand() &&
        backToTheLobby())
        m_outcome = Outcome::Done;
    return m_outcome;
}

// --- the steps

bool DemoRoad::launch(AppDelegate& app)
{
    begin("start the app");
    // The art set has every image the road shows; a missing one ends the road at its step.
    platform::TextureStore::instance().setMissHook(
        [this](const std::string& name) { fail("the art set has no image \"" + name + "\""); });
    // The miss hook is already set at this point, so images asked for during the start are covered
    // as well.
    if (!app.applicationDidFinishLaunching())
        return fail("the app did not start");
    if (scene() != kSceneLogin)
        return fail("the sign-in screen did not open");
    return waitFor("the remote configuration", [] { return GVariables::m_bGetConfig; });
}

// A data folder that remembers an account signs in by itself: the chooser comes, or the
// sign-in fails and the fields take typing again.
bool DemoRoad::signIn()
{
    begin("sign in");
    // The fields take typing once no sign-in of the remembered account is under way.
    auto formOpen = [this] {
        Loading* loading = m_host.findByType<Loading>();
        return scene() == kSceneLogin && m_host.findByName("account") && !(loading && loading->isVisible());
    };
    // Either screen ends the wait; the chooser is then tested first, because a sign-in that went
    // through by itself leaves no fields to type into. That path takes no picture 1.
    if (!waitFor("the sign-in screen or the game chooser", [&] { return scene() == kSceneChooseGame || formOpen(); }))
        return false;
    if (scene() == kSceneChooseGame) {
        say("signed in on its own: the data folder remembers an account");
        return true;
    }
    // The order matters: the fields are filled before the picture so that it shows them, and the
    // button is looked up only after the picture is taken.
    if (!typeInto("account", m_options.account) || !typeInto("password", m_options.password) ||
        !shot(1, "sign-in", "sign-in screen") || !tap(m_host.findByName("signIn"), "the sign-in button") ||
        !waitFor("the game chooser", [] { return scene() == kSceneChooseGame; }))
        return false;
    say("signed in as " + m_options.account);
    return true;
}

bool DemoRoad::chooseTheGame()
{
    begin(std::string("choose ") + m_game->label);
    // The wait before this step ran its frames with no time passing; this frame moves the clock on
    // by one step before the picture.
    if (!tick(TestHost::kFrame) || !shot(2, "game-chooser", "game chooser") ||
        !tap(m_host.findByName(m_game->button), std::string("the ") + m_game->label + " button"))
        return false;
    // Checked right after the tap with no wait, so the zone chooser has to be open by the time
    // tap() returns. Only the server's answer, seen as a positive id, is waited for.
    if (scene() != kSceneChooseZone)
        return fail("the zone chooser did not open");
    return waitFor("the sign-in to the game's lobby zone", [] { return GVariables::m_iSfsId > 0; }) &&
           shot(3, "zone-chooser", "zone chooser");
}

bool DemoRoad::chooseFirstZone()
{
    begin("choose the first zone");
    auto* chooser = m_host.findByType<OVChooseZoneScene>();
    if (!chooser || chooser->zoneButtons.empty())
        return fail("the zone chooser is not on the screen");
    if (!tap(chooser->zoneButtons[0], "the first zone's button"))
        return false;
    if (scene() != kSceneLobby)
        return fail("the lobby did not open");
    if (!waitFor("the lobby's rooms and tables after the reconnect", [this] { return lobbyReady(); }))
        return false;
    say("in the lobby, room " + GVariables::m_sCurrentRoom);
    return shot(4, "lobby", "lobby");
}

bool DemoRoad::joinFirstFreeTable()
{
    begin("join the first free table");
    LobbyScene* lobby = m_host.findByType<LobbyScene>();
    if (!lobby)
        return fail("the lobby is not on the screen");
    TableLobby* free = nullptr;
    // Takes the first tile in list order that is shown and has no visible lock: with a hidden, a
    // locked and an open tile it picks the third.
    for (TableLobby* tile : lobby->tiles)
        if (tile->isVisibleInTree() && !tile->lockMark->isVisible()) {
            free = tile;
            break;
        }
    if (!free)
        return fail("the lobby shows no free table");
    const int table = m_game->table;
    if (!tap(free->touchButton, "the first free table") ||
        !waitFor(std::string("the ") + m_game->label + " table", [table] { return scene() == table; }))
        return false;
    say("at table " + GVariables::m_sCurrentTable);
    return true;
}

bool DemoRoad::backToTheLobby()
{
    begin("back to the lobby");
    return waitFor("the lobby", [] { return scene() == kSceneLobby && !GVariables::m_sCurrentRoom.empty(); }) &&
           shot(8, "back-in-the-lobby", "lobby after the hand");
}

// --- helpers

void DemoRoad::begin(const std::string& step) { m_step = step; }

// Only the first cause is kept: if the miss hook has reported an image, a later "is not on the
// screen" does not replace it. The constant false lets callers write return fail(...).
bool DemoRoad::fail(const std::string& problem)
{
    if (m_outcome == Outcome::Running) {
        m_outcome = Outcome::Failed;
        m_problem = problem;
    }
    return false;
}

// The frames asked for must fit the budget in full. With maxFrames 100 and 99 drawn, one more
// frame is allowed, while a picture, which asks for two, ends the run. Taps and typing ask for 0
// and so fail only on a budget already exceeded. A failure recorded by the miss hook during a
// frame takes effect here at the next call.
bool DemoRoad::mayRun(uint64_t frames)
{
    if (m_outcome != Outcome::Running)
        return false;
    if (m_options.stopAsked && m_options.stopAsked()) {
        m_outcome = Outcome::Stopped;
        return false;
    }
    if (m_options.maxFrames && m_host.host().frameCount() + frames > m_options.maxFrames) {
        m_outcome = Outcome::OutOfFrames;
        return false;
    }
    return true;
}

bool DemoRoad::tick(double dt)
{
    if (!mayRun(1))
        return false;
    m_host.frame(dt);
    return true;
}

bool DemoRoad::advance(double seconds)
{
    // Rounds to the nearest whole frame, so a quotient just under a whole number does not lose
    // one; less than half a frame runs none and still succeeds.
    for (long frames = std::lround(seconds / TestHost::kFrame); frames > 0; --frames)
        if (!tick(TestHost::kFrame))
            return false;
    return true;
}

// Frames that stand still in virtual time, as the tests wait, so no table timer runs
// out while the peer answers.
bool DemoRoad::waitFor(const std::string& what, const std::function<bool()>& done)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(m_options.stepSeconds));
    for (;;) {
        // Tested before the boxes and the deadline, so a condition that already holds succeeds
        // without drawing a frame, even with a box open.
        if (done())
            return true;
        if (const std::string boxes = openBoxes(); !boxes.empty())
            return fail(what + " did not come; the screen says " + boxes);
        if (Clock::now() >= deadline) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", m_options.stepSeconds);
            return fail(what + " did not come within " + limit + " s");
        }
        if (!tick(0.0))
            return false;
        std::this_thread::yield();  // let the link's worker run
    }
}

bool DemoRoad::tap(const platform::ViewElement* element, const std::string& what)
{
    if (!mayRun(0))
        return false;
    return m_host.tap(element) || fail(what + " is not on the screen");
}

bool DemoRoad::tapText(const std::string& text) { return tap(m_host.findByText(text), "\"" + text + "\""); }

bool DemoRoad::typeInto(const std::string& name, const std::string& text)
{
    if (!mayRun(0))
        return false;
    auto* field = dynamic_cast<platform::TextInput*>(m_host.findByName(name));
    if (!field)
        return fail("the field \"" + name + "\" is not on the screen");
    if (!m_host.attach(field))
        return fail("the field \"" + name + "\" takes no typing");
    // The field may hold text already, and typing without erasing would add to it.
    m_host.erase(static_cast<int>(field->getString().size()));
    m_host.type(text);
    m_host.detach();
    return true;
}

// A picture takes two frames: the one drawn and the one whose start reports it.
bool DemoRoad::shot(int n, const std::string& name, const std::string& screen)
{
    return shoot(std::string(m_game->key) + "-" + std::to_string(n) + "-" + name + ".png", screen);
}

bool DemoRoad::shoot(const std::string& file, const std::string& screen)
{
    // With no folder, pictures are skipped as a success, before any frame is asked for, so the
    // steps run on the same way.
    if (m_options.shotFolder.empty())
        return true;
    if (!mayRun(2))
        return false;
    const std::string path = (std::filesystem::path(m_options.shotFolder) / file).string();
    const size_t colours = platform::testing::captureScreen(m_host, path);
    if (colours == 0)
        return fail("cannot write the picture " + path);
    // The count of colours serves as the check: 0 means the file was not written, 1 to 7 a blank
    // frame, 8 or more a screen. A blank picture is not added to m_pictures.
    if (colours < kLeastColours)
        return fail("the picture of the " + screen + " is blank: " + path);
    m_pictures.push_back(path);
    say("picture of the " + screen + ": " + path);
    return true;
}

// The chosen zone's rooms and tables, after the reconnect the zone chooser forced.
bool DemoRoad::lobbyReady() const
{
    LobbyScene* lobby = m_host.findByType<LobbyScene>();
    return lobby && !GVariables::m_bSwitchZone && !lobby->tableData.empty() && !lobby->getRooms().empty() &&
           !lobby->loading->isVisible() && !GVariables::m_sCurrentRoom.empty();
}

// Boxes already closed may still be in the tree and are passed over. The brackets keep the result
// non-empty even for an open box without a message, so waitFor() still notices it.
std::string DemoRoad::openBoxes() const
{
    std::string out;
    for (AlertPopup* box : m_host.findAllOfType<AlertPopup>())
        if (!box->isClosed())
            out += "[" + box->getMessage() + "]";
    return out;
}

void DemoRoad::say(const std::string& line) const
{
    // The callback is optional, and calling an empty std::function would throw.
    if (m_options.say)
        m_options.say(line);
}

}  // namespace demo
