/*
 * Runs the zone chooser between the game chooser and the lobby. Entry either connects to the
 * game's server or, on return from the lobby, only asks for the tournament time. From then on
 * update() pumps the session each frame and notice-board observers turn its notices into bar
 * refreshes, popups and the tournament clock, while missions and treasure arrive as web replies
 * guarded by m_token. Much of the state lives in GVariables and is shared with other scenes, so a
 * zone press must store its choice there before the switch to the lobby.
 */
#include "hall/OVChooseZoneScene.h"

#include "hall/ButtonBarBottom.h"
#include "hall/ButtonBarTop.h"
#include "hall/OVSettingLayer.h"

#include <cmath>
#include <cstdio>

#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "hall/HallZones.h"
#include "hall/HistoryLayer.h"
#include "hall/QuestLayer.h"
#include "hall/RankLayer.h"
#include "hall/TreasureApi.h"
#include "hall/TreasureLayer.h"
#include "net/ErrorData.h"
#include "net/SFSConnection.h"
#include "net/SFSLoginError.h"
#include "net/SFSUserInfoData.h"
#include "net/SharedRequests.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/RoomServerClient.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebResponse.h"
#include "store/NapChipLayer.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {
// Schedule and unschedule find the clock by this key, so both must use the same one.
constexpr const char* kTourClock = "tourClock";
constexpr const char* kTryAgain = "Có lỗi xảy ra, bạn vui lòng thử lại!";

SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }
void switchTo(int scene) { Singleton<SceneManager>::getInstance()->switchScene(scene); }
}  // namespace

platform::Screen* OVChooseZoneScene::createScene() { return screenOf<OVChooseZoneScene>(); }

OVChooseZoneScene::OVChooseZoneScene()
{
    // Must come first: the steps below use the bottom bar and the loading overlay that it creates.
    initScreen();
    // The own record as last known: after a lobby that failed or was left, no "1" may come to fill it.
    refreshBottomBar();
    if (GVariables::m_bBackFromLobby) {
        // Back over a live link: no new sign-in, only the tournament's news.
        loading->hideLoading();
        // The flag serves one entry; left set, the next fresh entry would skip the connect.
        GVariables::m_bBackFromLobby = false;
        requestTimeTour();
    } else {
        onConnectSFS();  // the overlay stays until the lobby zone's "1"
    }
    // Observers are in place before updates are scheduled, so the first updateEvent() already has
    // its listeners.
    registerNotifications();
    scheduleUpdate();
}

void OVChooseZoneScene::initScreen()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const Point2 o = ScreenHost::instance().getVisibleOrigin();

    Picture* bg = Picture::create("bg_chon_game.jpg");
    const Extent2 b = bg->getImageSize();
    // A picture without a size would divide by zero; it then keeps its own scale.
    if (b.width > 0 && b.height > 0)
        bg->setScale(v.width / b.width, v.height / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(0.5f * v.width + o.x, 0.5f * v.height + o.y);
    addChild(bg, 1);

    // The index is the zone number handed to onZonePress, so the order matters. x counts
    // twentieths of the width: at 1000 wide the centres fall at 162.5, 387.5, 612.5 and 837.5.
    static const struct {
        const char* image;
        float x;
    } zones[4] = {{"tap_su.png", 3.25f}, {"dai_gia.png", 7.75f}, {"vip.png", 12.25f}, {"giai_dau.png", 16.75f}};
    for (int z = 0; z < 4; ++z) {
        PushButton* button = PushButton::create(zones[z].image, zones[z].image);
        button->setPressedActionEnabled(true);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(zones[z].x / 20 * v.width, 10.0f / 20 * v.height);
        // z is captured by value because the callback outlives the loop.
        button->setTouchCallback([this, z](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                onZonePress(z);
        });
        addChild(button, 2);
        zoneButtons[static_cast<size_t>(z)] = button;
    }

    // Sits under the tournament button; the clock label later takes over its place and takes its
    // font size from its height.
    comingSoonPicture = Picture::create("comming_soon.png");
    comingSoonPicture->setAnchorPoint({0.5f, 0.5f});
    comingSoonPicture->setPosition(zoneButtons[3]->getPosition().x, 5.0f / 20 * v.height);
    addChild(comingSoonPicture, 2);

    ButtonBarTop* top = ButtonBarTop::create();
    top->setDelegate(this);
    top->setName("topBar");
    addChild(top, 2);
    top->switchScene();
    m_pTopBar = top;
    ButtonBarBottom* bottom = ButtonBarBottom::create(1);
    bottom->setDelegate(this);
    bottom->setName("bottomBar");
    addChild(bottom, 2);
    m_pBottomBar = bottom;

    loading = Loading::create(this);
    loading->setPosition(v.width / 2, v.height / 2);
    // Layer 15 is above the popups, which onOpenPopup adds at 10, so a box opened while the
    // overlay shows lies beneath it.
    addChild(loading, 15);

    setKeypadEnabled(true);
    loading->showLoading();
    // An empty cache marks the next mission list as the first one, which may greet the player. The
    // overlay is already up, so the request does not ask for it.
    questCache.clear();
    loadQuest(false);
}

void OVChooseZoneScene::refreshBottomBar()
{
    if (auto* bar = dynamic_cast<ButtonBarBottom*>(m_pBottomBar))
        bar->initInfo();  // the own record, from GVariables
}

// Ties session and request notices to this screen. The callbacks capture this, so they must be
// removed before the screen goes; onExit does that. Replies that open a popup hide the overlay
// first, since it would cover them.
void OVChooseZoneScene::registerNotifications()
{
    NoticeBoard& board = NoticeBoard::instance();
    // A "1" without an object still ends the wait but leaves the bar as it was.
    board.addObserver(this, "1", [this](CountedObject* o) {
        loading->hideLoading();
        if (o)
            refreshBottomBar();
    });
    board.addObserver(this, "2", [this](CountedObject*) { refreshBottomBar(); });
    board.addObserver(this, "3", [this](CountedObject* o) { onGetTour(o); });
    board.addObserver(this, "timetour_rs", [this](CountedObject* o) { onGetTour(o); });
    board.addObserver(this, "info_player_rs", [this](CountedObject* o) { onGetInfoPlayer(o); });
    board.addObserver(this, "client_rankRS", [this](CountedObject* o) {
        loading->hideLoading();
        onOpenPopup(new RankLayer(dynamic_cast<DataListRankPlayer*>(o)));
    });
    board.addObserver(this, "client_getLogRS", [this](CountedObject* o) {
        loading->hideLoading();
        onOpenPopup(new HistoryLayer(dynamic_cast<DataListHistoryPlayer*>(o)));
    });
    board.addObserver(this, "error_rs", [this](CountedObject* o) { onError(o); });
    board.addObserver(this, "SFS_LOGIN_ERROR", [this](CountedObject* o) {
        auto* error = dynamic_cast<SFSLoginError*>(o);
        loading->hideLoading();  // no "1" will come: the box must be reachable now
        onOpenPopup(new AlertPopup(error ? error->msg : std::string(), 11, this, nullptr));
    });
    board.addObserver(this, "EVENT_REQUEST_MY_INFO", [this](CountedObject*) { requestGetInfoUser(); });
    board.addObserver(this, "START_REQUEST", [this](CountedObject*) { loading->showLoading(); });
    board.addObserver(this, "END_REQUEST", [this](CountedObject*) { loading->hideLoading(); });
    // A lost link is not reported here: the lobby or the next request finds out.
    board.addObserver(this, "EVENT_NETWORK_CONNECTION_LOST", [](CountedObject*) {});
    board.addObserver(this, "EVENT_NETWORK_NOT_AVAILBLE", [](CountedObject*) {});
}

void OVChooseZoneScene::unregisterNotifications()
{
    // This clears the listeners of the shared input router as a whole, while the line below
    // removes just this screen's observers.
    ScreenHost::instance().input().removeAllListeners();
    NoticeBoard::instance().removeAllObservers(this);
}

// Detaches what could still call into the screen: observers and the tournament clock. Web replies
// are not handled here; their watch on m_token stops them.
void OVChooseZoneScene::onExit()
{
    Sheet::onExit();
    unregisterNotifications();
    unschedule(kTourClock);
}

void OVChooseZoneScene::update(float) { session().updateEvent(); }

void OVChooseZoneScene::onOpenPopup(BasePopup* popup)
{
    // The popup builds its content before it joins the tree.
    popup->onOpen();
    addChild(popup, 10);
}

void OVChooseZoneScene::showBox(const std::string& message) { onOpenPopup(new AlertPopup(message)); }

// --- zones

void OVChooseZoneScene::onConnectSFS()
{
    // The connection goes to zone 0's server whichever zone was pressed; the chosen zone travels
    // separately in GVariables::m_iCurrentZone.
    GameServerData* game = HallZones::selectCurrentGame();
    ZoneData* zone = game ? game->zones.at(0) : nullptr;
    if (!zone) {
        DebugLog::debug("choose zone: no server for game %s", GVariables::m_idCurrentGame.c_str());
        return;  // the overlay's give-up tells the player
    }
    session().connectToServer(zone->host, zone->port);
}

// Also leaves the entry money in zoneMoney, which onZonePress prints when the answer is false.
// Holding exactly the entry money is enough: with a minimum of 5000, 5000 passes and 4999 does
// not. A current game that is not in the list passes, as nothing is compared.
bool OVChooseZoneScene::getMinMoneyJoinRoom(int zone)
{
    for (GameServerData* game : *GVariables::m_vGameServerData) {
        if (game->id != GVariables::m_idCurrentGame)
            continue;
        // A negative zone is caught before the cast, which would turn it into a huge index.
        ZoneData* z = zone >= 0 ? game->zones.at(static_cast<size_t>(zone)) : nullptr;
        if (!z)
            return false;  // a game that lists fewer zones has no such zone to enter
        zoneMoney = z->money;
        if (GVariables::selfInfo->money < zoneMoney)
            return false;
    }
    return true;
}

// Checks run from general to specific: the zone must exist, zones 1 and 2 need the entry money,
// zone 3 needs a running tournament (status 1), and zone 0 has no further condition. Each refusal
// shows a box and returns before any shared state changes.
void OVChooseZoneScene::onZonePress(int zone)
{
    if (!HallZones::hasZone(zone)) {
        DebugLog::debug("choose zone: game %s lists no zone %d", GVariables::m_idCurrentGame.c_str(), zone);
        showBox(zone == 3 ? "Giải đấu chưa diễn ra" : "Khu vực này chưa mở.");  // a tap is never left unanswered
        return;
    }
    if (zone == 1 || zone == 2) {
        if (!getMinMoneyJoinRoom(zone)) {
            // The currency word depends on the game: these two count in "quan", the others in
            // "chip".
            const bool quan = GVariables::m_idCurrentGame == "COTUONG" || GVariables::m_idCurrentGame == "COUP";
            const std::string text = "Bạn cần tối thiểu " + Utils::AddCommas(zoneMoney) + (quan ? " quan" : " chip") +
                                     (zone == 1 ? " để vào Đại Gia" : " để vào VIP");
            showBox(text);
            return;
        }
    } else if (zone == 3 && GVariables::tourStatus != 1) {
        showBox("Giải đấu chưa diễn ra");
        return;
    }
    // Stored before chooseZone, because that call ends in the switch to the lobby.
    GVariables::m_iCurrentZone = zone;
    chooseZone(zone);
}

void OVChooseZoneScene::chooseZone(int zone)
{
    (void)zone;
    SoundManager::playSound("click");
    // Sampled before onConnectSFS, which may itself change the state of the link.
    const auto client = SFSConnection::mClient;
    const bool live = client && client->isConnected();
    // Raised before the connect, so that the loss of the old link finds the flag already set.
    GVariables::m_bSwitchZone = true;
    onConnectSFS();
    // Without a live link the connect above goes straight to the server: the lobby's
    // sign-in rides on it and no loss will come to clear the flag.
    if (!live)
        GVariables::m_bSwitchZone = false;
    switchTo(kSceneLobby);
}

// --- tournament clock

void OVChooseZoneScene::onGetTour(CountedObject* object)
{
    // A notice with no object or another type leaves the status and the clock untouched.
    auto* tour = dynamic_cast<TourData*>(object);
    if (!tour)
        return;
    // Stored even when no clock follows, because onZonePress tests it for zone 3.
    GVariables::tourStatus = tour->status;
    if (!tour->hasClock()) {
        if (tour->status == 1)
            DebugLog::warn("tournament: a clock of %g s refused", tour->secondsLeft);
        stopTourClock();  // no tournament running, or no time a clock can show: no clock left counting
        return;
    }
    // Whole seconds, so the count lands on zero.
    GVariables::timeTour = std::round(tour->secondsLeft);
    onTour();
}

void OVChooseZoneScene::onTour()
{
    // The label is made on the first report and reused by later ones. It stays blank until the
    // first tick.
    if (!tourLabel) {
        tourLabel = TextLabel::create("", "", comingSoonPicture->getContentSize().height);
        tourLabel->setAnchorPoint({0.5f, 0.5f});
        tourLabel->setPosition(comingSoonPicture->getPosition());
        addChild(tourLabel, 2);
    }
    comingSoonPicture->setVisible(false);
    // One clock: a second report only resets the time it counts from.
    schedule(kTourClock, [this](float) { setTimeTour(); }, 1.0f);
}

// One tick of the clock: counts down, redraws, and at zero closes the tournament. With 3725
// seconds left it stores 3724 and shows 01:02:04. Hours are not wrapped into days, so 90000
// seconds reads 25:00:00.
void OVChooseZoneScene::setTimeTour()
{
    GVariables::timeTour -= 1;
    // Negative time is shown as zero.
    const long s = GVariables::timeTour > 0 ? static_cast<long>(GVariables::timeTour) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, (s % 3600) / 60, s % 60);
    if (tourLabel)
        tourLabel->setString(text);
    if (GVariables::timeTour > 0)
        return;
    GVariables::timeTour = 0;
    // Read before the status becomes -1, which makes onZonePress refuse zone 3; the closing box
    // depends on the old value.
    const bool wasRunning = GVariables::tourStatus == 1;
    GVariables::tourStatus = -1;
    stopTourClock();
    if (wasRunning)
        showBox("Giải đấu đã kết thúc!");
}

// Puts the picture back in place of the clock. It can run with no clock present, as onGetTour does
// for a report without one.
void OVChooseZoneScene::stopTourClock()
{
    unschedule(kTourClock);
    if (tourLabel) {
        tourLabel->removeFromParent();
        // Cleared because the tree kept the label; onTour takes null as the sign to make a new
        // one.
        tourLabel = nullptr;
    }
    comingSoonPicture->setVisible(true);
}

// --- replies

void OVChooseZoneScene::onGetInfoPlayer(CountedObject* object)
{
    auto* info = dynamic_cast<SFSUserInfoData*>(object);
    if (!info || !HallZones::isOwnRecord(*info))
        return;  // another player's record must not become ours
    // Just these three fields are taken over; the rest of the own record stays as it was.
    GVariables::selfInfo->money = info->money;
    GVariables::selfInfo->valueA = info->valueA;
    GVariables::selfInfo->level = info->level;
    refreshBottomBar();
}

void OVChooseZoneScene::onError(CountedObject* object)
{
    auto* error = dynamic_cast<ErrorData*>(object);
    if (!error)
        return;
    if (error->command == "client_addchip")
        removeChildByTag(NapChipLayer::kTag);  // the hub with its forms; the box below stays on the screen
    showBox(error->message);
}

// --- requests

void OVChooseZoneScene::requestTimeTour() { session().sendRequest(SharedRequests::kTimeTour, SharedRequests::timeTour()); }

void OVChooseZoneScene::requestGetInfoUser()
{
    // The reply returns as "info_player_rs" and goes through onGetInfoPlayer.
    session().sendRequest(SharedRequests::kInfoPlayer, SharedRequests::infoPlayer(GVariables::selfInfo->serverUserId));
}

// Sends the request and raises the overlay; the "client_rankRS" observer hides it and opens the
// ranking.
void OVChooseZoneScene::onRankPress()
{
    SoundManager::playSound("click");
    session().sendRequest("client_rank", ParamObject::create());
    loading->showLoading();
}

// Same pattern as the ranking, answered by "client_getLogRS".
void OVChooseZoneScene::onHistoryPress()
{
    SoundManager::playSound("click");
    session().sendRequest("client_getLog", ParamObject::create());
    loading->showLoading();
}

void OVChooseZoneScene::onSettingPress()
{
    SoundManager::playSound("click");
    onOpenPopup(new OVSettingLayer());
}

void OVChooseZoneScene::onNapChipPress()
{
    SoundManager::playSound("click");
    auto* hub = new NapChipLayer();
    // The tag lets onError find and remove this hub when "client_addchip" fails.
    hub->setTag(NapChipLayer::kTag);
    onOpenPopup(hub);
}

// --- missions and treasure

void OVChooseZoneScene::loadQuest(bool showOverlay)
{
    // Only the entry's own list may greet: a press opens the popup even when that list never came.
    const bool mayGreet = !showOverlay;
    const CancelToken::Watch watch = m_token.watch();
    // The reply may come after the screen has been destroyed, so the watch is held by value and
    // asked before this is touched.
    TreasureApi::send(TreasureApi::Call::MissionList, 0, m_token, [this, watch, mayGreet](WebResponse* response) {
        if (watch.alive())
            onGetQuestComplete(response, mayGreet);
    });
    if (showOverlay)
        loading->showLoading();
}

void OVChooseZoneScene::loadTreasure(bool showOverlay)
{
    const CancelToken::Watch watch = m_token.watch();
    // Guarded by a watch in the same way as the mission request.
    TreasureApi::send(TreasureApi::Call::TreasureList, 0, m_token, [this, watch](WebResponse* response) {
        if (watch.alive())
            onGetTreasureComplete(response);
    });
    if (showOverlay)
        loading->showLoading();
}

// Handles three cases. An unreadable reply hides the overlay and keeps the old cache. A press, or
// a list already cached, opens the mission popup. The first list of an entry is scanned for a
// login mission that is ready, and a greeting is shown instead of the popup.
void OVChooseZoneScene::onGetQuestComplete(WebResponse* response, bool mayGreet)
{
    rapidjson::Document doc;
    if (!TreasureApi::readBody(response, doc)) {
        loading->hideLoading();
        return;
    }
    const std::string body = response->getResponseData();
    if (!questCache.empty() || !mayGreet) {
        questCache = body;
        loading->hideLoading();
        auto* quests = new QuestLayer(body);
        quests->setPosition(0, 0);
        onOpenPopup(quests);
        return;
    }
    questCache = body;  // the first list of this screen greets a player whose login mission is ready
    // Readable JSON may still have another shape, and rapidjson asserts on a missing member or a
    // wrong type, so each access is tested first.
    if (!doc.IsObject() || !doc.HasMember("data") || !doc["data"].IsArray())
        return;
    for (const auto& mission : doc["data"].GetArray()) {
        if (!mission.IsObject())
            continue;
        // A missing or non-string field reads as empty and so matches none of the comparisons
        // below.
        auto text = [&](const char* key) {
            return mission.HasMember(key) && mission[key].IsString() ? std::string(mission[key].GetString()) : std::string();
        };
        // Only an integer 1 counts as ready; the string "1" does not.
        const bool ready = mission.HasMember("status") && mission["status"].IsInt() && mission["status"].GetInt() == 1;
        if (text("unit") != "logintype" || !ready)
            continue;
        // Compared as text: cost "1" gives the first-login greeting, "2" the welcome back, and
        // anything else opens no box. The loop goes on after a match.
        const std::string cost = text("cost");
        if (cost == "1")
            onOpenPopup(new AlertPopup("Chào mừng bạn lần đầu tiên đăng nhập game.\n BQT có chút quà nhỏ tặng bạn.", 4,
                                       this, nullptr));
        else if (cost == "2")
            onOpenPopup(new AlertPopup("Chào mừng bạn quay trở lại chơi game. BQT có chút quà nhỏ tặng bạn.", 4, this,
                                       nullptr));
    }
}

void OVChooseZoneScene::onGetTreasureComplete(WebResponse* response)
{
    rapidjson::Document doc;
    // Hidden before the body is read, so a failed reply also ends the wait.
    loading->hideLoading();
    if (!TreasureApi::readBody(response, doc))
        return;
    // Replaced only by a readable reply, so a failure keeps the previous list.
    treasureCache = response->getResponseData();
    onOpenPopup(new TreasureLayer(treasureCache));
}

// --- hooks

void OVChooseZoneScene::onLoadingError() { showBox(kTryAgain); }

void OVChooseZoneScene::onLoginErrorConfirm()
{
    SoundManager::playSound("click");
    switchTo(kSceneChooseGame);
}

// Opens the list that onGetQuestComplete stored before it showed the greeting, so no second
// request is needed.
void OVChooseZoneScene::onQuestNewPlayerConfirm() { onOpenPopup(new QuestLayer(questCache)); }

void OVChooseZoneScene::onKeyReleased(int keyCode)
{
    // The back key leads to the game chooser without a question; other keys do nothing here.
    if (keyCode == kKeyBack)
        switchTo(kSceneChooseGame);
}
