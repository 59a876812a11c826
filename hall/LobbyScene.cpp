/*
 * Runs the lobby of a zone: two button bars, a sideways scrolling grid of tables, and the popups
 * above them. Button presses send requests through the session; update() pumps the session, and
 * what arrives reaches the observers as notices, which change the state, open a popup or switch
 * the scene. The chosen room and table live in GVariables, so they outlast a password popup or a
 * scene change. tableData is the current list, and tiles are reused views that showTablesInView()
 * matches to it.
 */
#include "hall/LobbyScene.h"

#include "hall/ButtonBarBottom.h"
#include "hall/ButtonBarTop.h"
#include "hall/OVSettingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/NativeEntry.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "hall/HallZones.h"
#include "hall/HistoryLayer.h"
#include "hall/RankLayer.h"
#include "hall/TableLobby.h"
#include "net/ErrorData.h"
#include "net/SFSConnection.h"
#include "net/SFSListRoomData.h"
#include "net/SFSLobbyInfoData.h"
#include "net/SFSLoginError.h"
#include "net/SFSPingPong.h"
#include "net/SFSUserInfoData.h"
#include "net/SharedRequests.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"
#include "store/NapChipLayer.h"
#include "store/StoreService.h"
#include "platform/view/Utf8.h"
#include "ui/AlertPopup.h"
#include "ui/PassLockLayer.h"

using namespace platform;

namespace {
constexpr const char* kTryAgain = "Có lỗi xảy ra, bạn vui lòng thử lại!";
// The tag lets a newer invitation find and remove the box of the one before.
constexpr int kInviteTag = 99;
constexpr int kReconnectTag = 98;
constexpr size_t kInviterNameBytes = 15;
constexpr size_t kInviteTableBytes = 24;  // a table number; the server's names are short, a hostile one is not

// The server sends the room list once per zone sign-in; a lobby built on the way
// back from a table starts from the last one, or its room box would stay empty.
CountedList<SFSRoomData>& lastRoomList()
{
    // A function static outlives the lobby scenes: the "5" observer writes it and initScreen()
    // reads it on the way back from a table.
    static CountedList<SFSRoomData> rooms;
    return rooms;
}

// The rows an element's visible pictures, buttons and texts cover, in design space. Containers
// are left out: a bar's own rect need not be where its parts are drawn.
void visibleExtent(const ViewElement* e, float& minY, float& maxY)
{
    if (!e->isVisible() || e->getOpacity() == 0)
        return;
    const bool drawn = dynamic_cast<const Picture*>(e) || dynamic_cast<const PushButton*>(e) ||
                       dynamic_cast<const TextLabel*>(e);
    const Rect2 box = e->getWorldBoundingBox();
    if (drawn && box.size.width > 0 && box.size.height > 0) {
        minY = std::min(minY, box.minY());
        maxY = std::max(maxY, box.maxY());
    }
    for (const ViewElement* child : e->getChildren())
        visibleExtent(child, minY, maxY);
}

SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }
void switchTo(int scene) { Singleton<SceneManager>::getInstance()->switchScene(scene); }
}  // namespace

platform::Screen* LobbyScene::createScene() { return screenOf<LobbyScene>(); }

// The widgets come first because the observers write to the loading cover and the bars.
LobbyScene::LobbyScene()
{
    initScreen();
    registerNotifications();
    scheduleUpdate();
}

LobbyScene::~LobbyScene() = default;

// The match is exact and case-sensitive. An unknown id gives kSceneNone, which onRoomJoin() must
// handle before it switches.
int LobbyScene::tableScene(const std::string& gameId)
{
    static const struct {
        const char* id;
        int scene;
    } games[] = {{"TALA", kSceneTala}, {"SAM", kSceneSam},         {"BINH", kSceneBinh}, {"TLMN", kSceneTlmn},
                 {"XITO", kSceneXito}, {"COTUONG", kSceneCoTuong}, {"COUP", kSceneCoUp}};
    for (const auto& g : games)
        if (gameId == g.id)
            return g.scene;
    return kSceneNone;
}

void LobbyScene::initScreen()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    m_viewSize = v;

    tablePane = ScrollPane::create({v.width, v.height});
    tablePane->setDirection(ScrollPane::Direction::Horizontal);
    tablePane->setBounceEnabled(true);
    tablePane->setTouchEnabled(true);
    tablePane->setAnchorPoint({0, 0.5f});
    tablePane->setPosition(0, v.height / 2);
    tablePane->setBackgroundImage("bg_chon_game.jpg", true);
    addChild(tablePane, 1);

    ButtonBarBottom* bottom = ButtonBarBottom::create(1);
    bottom->setDelegate(this);
    bottom->setName("bottomBar");
    addChild(bottom, 2);
    m_pBottomBar = bottom;
    ButtonBarTop* top = ButtonBarTop::create();
    top->setDelegate(this);
    top->setName("topBar");
    addChild(top, 2);
    top->switchScene();
    top->setGameName();
    m_pTopBar = top;

    loading = Loading::create(this);
    loading->setPosition(v.width / 2, v.height / 2);
    // Above the popups, which open at 9 and 10, so the cover also lies over an open box.
    addChild(loading, 100);

    loading->showLoading();  // until the first table list
    purchasing = false;
    GVariables::m_sPassJoinRoom.clear();
    // One-shot flag for the return from a table. It is cleared at once, then the room is joined
    // again to get its table list, and the own record is asked for because the chips may have
    // changed during play.
    if (GVariables::m_bBackRoom) {
        GVariables::m_bBackRoom = false;
        m_vRooms = lastRoomList();
        refreshTopBarRooms();
        joinRoomCho();
        requestGetInfoUser(GVariables::selfInfo->serverUserId);
    }
    setKeypadEnabled(true);
}

void LobbyScene::refreshBottomBar()
{
    if (auto* bar = dynamic_cast<ButtonBarBottom*>(m_pBottomBar))
        bar->initInfo();  // the own record, from GVariables
}

void LobbyScene::refreshTopBarRooms()
{
    if (auto* bar = dynamic_cast<ButtonBarTop*>(m_pTopBar))
        bar->initRoom(m_vRooms);  // it selects m_sCurrentRoom itself
}

// The callbacks capture this, so unregisterNotifications() has to remove them before the scene
// goes. Most of them cast the payload to the type they expect and do nothing on a mismatch,
// because a notice only carries a CountedObject.
void LobbyScene::registerNotifications()
{
    NoticeBoard& board = NoticeBoard::instance();
    board.addObserver(this, "1", [this](CountedObject* o) {
        if (o)
            refreshBottomBar();
    });
    board.addObserver(this, "2", [this](CountedObject*) { refreshBottomBar(); });
    board.addObserver(this, "3", [](CountedObject*) {});
    board.addObserver(this, "5", [this](CountedObject* o) {
        auto* list = dynamic_cast<SFSListRoomData*>(o);
        if (!list)
            return;
        m_vRooms = list->rooms;
        // The second copy is for the next lobby, which is not sent the list again.
        lastRoomList() = list->rooms;
        refreshTopBarRooms();
    });
    board.addObserver(this, "client_lobbyHandler", [this](CountedObject* o) { onLobbyHandler(o); });
    board.addObserver(this, "client_choinhanh_rs", [this](CountedObject* o) {
        if (auto* table = dynamic_cast<SFSTableData*>(o))
            onJoinTable(table->name, false, "");
    });
    // This reply ends the wait that onRankPress() began, just as "client_getLogRS" does for
    // onHistoryPress().
    board.addObserver(this, "client_rankRS", [this](CountedObject* o) {
        onOpenPopup(new RankLayer(dynamic_cast<DataListRankPlayer*>(o)), 10);
        loading->hideLoading();
    });
    board.addObserver(this, "client_getLogRS", [this](CountedObject* o) {
        onOpenPopup(new HistoryLayer(dynamic_cast<DataListHistoryPlayer*>(o)), 10);
        loading->hideLoading();
    });
    board.addObserver(this, "client_inviteRS", [this](CountedObject* o) { onGetInvite(o); });
    board.addObserver(this, "check_reconnect", [this](CountedObject* o) { onCheckReconnect(o); });
    board.addObserver(this, "info_player_rs", [this](CountedObject* o) { onGetInfoPlayer(o); });
    board.addObserver(this, "error_rs", [this](CountedObject* o) { onError(o); });
    board.addObserver(this, "EVENT_KICK", [this](CountedObject* o) {
        auto* error = dynamic_cast<ErrorData*>(o);
        showBox(error ? error->message : std::string());
    });
    board.addObserver(this, "SFS_LOGIN_ERROR", [this](CountedObject* o) { onLoginError(o); });
    board.addObserver(this, "EVENT_NETWORK_CONNECTION_LOST", [this](CountedObject*) { onConnectionLost(); });
    board.addObserver(this, "EVENT_NETWORK_LAG", [this](CountedObject*) {
        onOpenPopup(new AlertPopup("Bạn bị mất kết nối!!", 15, this, nullptr), 10);
    });
    board.addObserver(this, "EVENT_NETWORK_ROOM_JOINING", [this](CountedObject*) { onRoomJoin(); });
    // Both notices mean that a purchase is under way. The flag keeps onLoadingError() quiet while
    // the store takes its time.
    for (const char* name : {"IAP_PURCHASING", "IAP_STARTPURCHASE"}) {
        board.addObserver(this, name, [this](CountedObject*) {
            purchasing = true;
            loading->showLoading();
        });
    }
    board.addObserver(this, "IAP_SUCESSFULL", [this](CountedObject*) { onIAPDone(true); });
    board.addObserver(this, "IAP_FAIL", [this](CountedObject*) { onIAPDone(false); });
    board.addObserver(this, "IAP_ERROR", [this](CountedObject*) { onIAPDone(false); });
}

void LobbyScene::unregisterNotifications()
{
    ScreenHost::instance().input().removeAllListeners();
    NoticeBoard::instance().removeAllObservers(this);
}

void LobbyScene::onExit()
{
    Sheet::onExit();
    unregisterNotifications();
}

void LobbyScene::update(float)
{
    // The events may switch to a table, which lets this scene go: kept until the call ends.
    const Retained<LobbyScene> keep(this);
    // Runs the handlers of whatever has arrived, so the lists, the current room and even the
    // running scene may differ after this line.
    session().updateEvent();
    // A handler may have taken this scene off the screen; its grid must not be filled after that.
    if (!isRunning())
        return;
    // Another lobby room joined: its list is on its way, the old room's tables go now.
    if (!m_sShownRoom.empty() && GVariables::m_sCurrentRoom != m_sShownRoom)
        clearTables();
    showTablesInView();
}

// onOpen() runs before the popup joins the tree, so it cannot count on having a parent.
void LobbyScene::onOpenPopup(BasePopup* popup, int zOrder)
{
    popup->onOpen();
    addChild(popup, zOrder);
}

void LobbyScene::showBox(const std::string& message) { onOpenPopup(new AlertPopup(message), 10); }

// --- connection

void LobbyScene::loginToZone()
{
    GameServerData* game = HallZones::selectCurrentGame();
    ZoneData* zone = game ? game->zones.at(0) : nullptr;
    if (!zone)
        return;
    session().connectToServer(zone->host, zone->port);
}

void LobbyScene::onConnectionLost()
{
    if (GVariables::m_bSwitchZone) {
        // The zone chooser dropped the link on purpose; the session signs in to the chosen zone.
        GVariables::m_bSwitchZone = false;
        loginToZone();
        return;
    }
    if (loginErrorShown)
        return;  // the sign-in error's box already tells the player
    onOpenPopup(new AlertPopup("Bạn bị mất kết nối!", 15, this, nullptr), 10);
}

void LobbyScene::onLoginError(CountedObject* object)
{
    auto* error = dynamic_cast<SFSLoginError*>(object);
    // Set before the disconnect below, because dropping the link can raise the connection-lost
    // notice, and onConnectionLost() would then put a second box on top.
    loginErrorShown = true;
    session().disconnectToServer();
    onOpenPopup(new AlertPopup(error ? error->msg : std::string(), 11, this, nullptr), 10);
    loading->hideLoading();
}

// --- tables

void LobbyScene::onLobbyHandler(CountedObject* object)
{
    auto* lobby = dynamic_cast<SFSLobbyInfoData*>(object);
    if (!lobby)
        return;
    SFSPingPong::getInstance()->addPingPongListener();
    loading->showLoading();
    tableData = lobby->tables;
    // Remembers which room this list belongs to, so that update() can tell when it is out of date.
    m_sShownRoom = GVariables::m_sCurrentRoom;
    showTablesInView();
    const size_t n = tableData.size();
    // Comes after showTablesInView(), which measures m_tile when the first tile is made. The
    // division is in whole numbers: 7 tables give a width of 4 columns, 8 tables give 5.
    tablePane->setInnerContainerSize({static_cast<float>(n / 2 + 1) * (m_tile.width + 10), m_viewSize.height});
    loading->hideLoading();
}

// Worked case: h = 800 and tiles 200 high give margin 10 and gap 20. Bars ending at 100 and 700
// leave 110 to 690, enough for two rows, so the scale stays 1 and the rows stand at 420 and 180.
// Bars ending at 250 and 600 leave only 260 to 590, less than the 420 needed, so the scale becomes
// 310 / 400 = 0.775 and a tile 155 high.
void LobbyScene::layOutGrid(const Extent2& tile)
{
    // Both rows between the bottom bar and the top bar's title band, moved from their places
    // the least; shrunk only when the space between the bars cannot hold two rows.
    const float h = m_viewSize.height;
    // The seeds are the screen's edges, so a bar that draws nothing takes no space.
    float barTop = 0, barBottom = h;  // the bottom bar's top edge, the top bar's lowest edge
    float unusedLow = h, unusedHigh = 0;
    if (m_pBottomBar)
        visibleExtent(m_pBottomBar, unusedLow, barTop);
    if (m_pTopBar)
        visibleExtent(m_pTopBar, barBottom, unusedHigh);
    const float margin = h / 80, gap = h / 40;
    const float low = std::clamp(barTop, 0.0f, h) + margin;
    const float high = std::clamp(barBottom, 0.0f, h) - margin;
    m_fTileScale = 1;
    // The floor of 0.1 keeps the tiles from vanishing or turning over when the bars leave almost
    // no room or overlap.
    if (tile.height > 0 && high - low < 2 * tile.height + gap)
        m_fTileScale = std::max(0.1f, (high - low - gap) / (2 * tile.height));
    m_tile = {tile.width * m_fTileScale, tile.height * m_fTileScale};
    float upper = h / 2 + h / 40;
    float lower = h / 2 - h / 40 - m_tile.height;
    upper = std::min(upper, high - m_tile.height);
    lower = std::max(lower, low);
    // Pushing the rows off the bars can bring them too close together. In the shrunk case above
    // they would stand at 420 and 260, under the 425 needed, so they go to the two ends instead:
    // 260 and 435, which leaves the full gap of 20.
    if (upper < lower + m_tile.height + gap / 2) {
        lower = low;
        upper = high - m_tile.height;
    }
    m_fRowY[0] = upper;
    m_fRowY[1] = lower;
    m_bGridLaidOut = true;
}

// Example: tiles 190 wide have a pitch of 200. In a view of 1280 with no scroll, right is 1470 and
// the quotient about 7.19, so 8 columns or 16 tiles are wanted. A scroll offset of -400 raises
// that to 10 columns, 20 tiles.
size_t LobbyScene::tilesInView() const
{
    if (!m_bGridLaidOut)
        return 2;  // the first tile measures the grid
    // Every column that shows part of a tile, and one more ahead of a drag.
    const float right = -tablePane->getScrollOffset().x + m_viewSize.width + m_tile.width;
    const float pitch = m_tile.width + 10;
    const float columns = std::floor((right - m_tile.width / 1.5f + m_tile.width / 2) / pitch) + 1;
    return columns > 0 ? 2 * static_cast<size_t>(columns) : 0;
}

// First makes the tiles that are missing, then gives each existing tile its record. Tiles are
// never removed, only hidden, so a longer list later can use them again. It runs from update()
// too, which is how tiles appear while the player drags.
void LobbyScene::showTablesInView()
{
    const size_t n = tableData.size();
    // Tiles are made as the grid scrolls to them: a list of a thousand tables costs the tiles in view.
    for (size_t i = tiles.size(); i < n && i < tilesInView(); ++i) {
        TableLobby* made = TableLobby::create();
        made->setDelegate(this);
        // The first tile supplies the size the grid is worked out from, and this has to happen
        // before any tile is placed. tilesInView() is asked again on each pass, so its early
        // answer of 2 gives way to the real count.
        if (!m_bGridLaidOut)
            layOutGrid(made->getTileSize());
        made->setScale(m_fTileScale);
        made->setAnchorPoint({0, 0});
        // Tiles fill column by column: index 5 is column 2, lower row. With a tile width of 190
        // its x is 400 + 126.7.
        const float x = static_cast<float>(i / 2) * (m_tile.width + 10) + m_tile.width / 1.5f;
        made->setPosition(x, m_fRowY[i % 2]);
        tablePane->addChild(made, 1);
        tiles.pushBack(made);
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        SFSTableData* record = i < n ? tableData[i] : nullptr;
        // Most frames change nothing, so a tile that already shows the right record is left alone.
        if (tiles[i]->getRecord() == record && tiles[i]->isVisible() == (record != nullptr))
            continue;
        // Tiles past a shorter list would offer tables that are gone.
        tiles[i]->setVisible(record != nullptr);
        // A null record is passed on for a tile past the end of the list.
        tiles[i]->initInfo(record);
    }
}

void LobbyScene::clearTables()
{
    tableData.clear();
    m_sShownRoom.clear();
    showTablesInView();
}

void LobbyScene::onJoinTable(const std::string& name, bool locked, const std::string& password)
{
    SoundManager::playSound("click");
    // Stored before the password popup opens: acceptInputLock() has only the password and takes
    // the table's name from here.
    GVariables::m_sTableName = name;
    if (locked) {
        openPassLock();
        return;
    }
    // A null result from joinLobbyTable() means nothing is sent.
    if (auto params = SharedRequests::joinLobbyTable(name, password))
        session().sendRequest(SharedRequests::kJoinRoom, params);
}

void LobbyScene::openPassLock() { onOpenPopup(new PassLockLayer(this), 10); }

void LobbyScene::acceptInputLock(const std::string& password)
{
    GVariables::m_sPassJoinRoom = password;
    // Passed as not locked, or the join would open the password popup again instead of sending the
    // request.
    onJoinTable(GVariables::m_sTableName, false, password);
}

// Joins the room itself, not a table, with the same request name that onJoinTable() uses.
void LobbyScene::joinRoomCho()
{
    if (auto params = SharedRequests::joinRoom(GVariables::m_sCurrentRoom))
        session().sendRequest(SharedRequests::kJoinRoom, params);
}

void LobbyScene::requestGetInfoUser(int32_t serverUserId)
{
    session().sendRequest(SharedRequests::kInfoPlayer, SharedRequests::infoPlayer(serverUserId));
}

void LobbyScene::onRoomJoin()
{
    const int scene = tableScene(GVariables::m_idCurrentGame);
    if (scene == kSceneNone) {
        // No table screen for this game: stay here rather than on an empty screen.
        DebugLog::debug("lobby: no table screen for game %s", GVariables::m_idCurrentGame.c_str());
        showBox(kTryAgain);
        return;
    }
    switchTo(scene);
}

// --- server pushes

void LobbyScene::onGetInvite(CountedObject* object)
{
    auto* invite = dynamic_cast<InviteData*>(object);
    // The text below reads both the table and the inviter, so an invitation without either is
    // dropped.
    if (!invite || !invite->table || !invite->inviter)
        return;
    removeChildByTag(kInviteTag);
    inviteTable = invite->table;
    const std::string text = platform::Utf8::cut(invite->inviter->name, kInviterNameBytes) + " muốn mời bạn vào Bàn " +
                             platform::Utf8::cut(TableLobby::tableNumber(invite->table->name), kInviteTableBytes) +
                             "\nSố tiền: " + Utils::AddCommas(invite->inviter->money) + " Chip\nCược: " +
                             Utils::AddCommas(invite->table->bet) + " Chip\nThời gian: " +
                             std::to_string(invite->table->turnSeconds) + " giây";
    auto* box = new AlertPopup(text, 1, this, invite->table);
    box->setTag(kInviteTag);
    // One step below the other popups, so an invitation does not cover a box opened at 10.
    onOpenPopup(box, 9);
}

void LobbyScene::onCheckReconnect(CountedObject* object)
{
    auto* remind = dynamic_cast<RemindData*>(object);
    if (!remind)
        return;
    reconnectRecord = remind;
    auto* box = new AlertPopup(remind->message, 3, this, remind);
    box->setTag(kReconnectTag);
    onOpenPopup(box, 10);
}

// The table comes from the popup's own data. It is joined as not locked and with an empty
// password; if the server wants one, error "11" brings up the password popup.
void LobbyScene::onInviteConfirm(CountedObject* data)
{
    if (auto* table = dynamic_cast<SFSTableData*>(data))
        onJoinTable(table->name, false, "");
}

void LobbyScene::onCheckReconnectConfirm(CountedObject* data)
{
    // reconnectRecord may hold the last reference to this object, and the name is still read after
    // the reset.
    const Retained<CountedObject> keep(data);
    reconnectRecord.reset();
    if (auto* remind = dynamic_cast<RemindData*>(data))
        onJoinTable(remind->roomName, false, "");
}

void LobbyScene::onGetInfoPlayer(CountedObject* object)
{
    auto* info = dynamic_cast<SFSUserInfoData*>(object);
    if (!info || info->accountId == 0 || !HallZones::isOwnRecord(*info))
        return;  // an empty record or another player's must not become ours
    // Only these fields are copied, so the rest of the own record, such as serverUserId, stays as
    // it was.
    GVariables::selfInfo->money = info->money;
    GVariables::selfInfo->valueA = info->valueA;
    GVariables::selfInfo->level = info->level;
    refreshBottomBar();
}

void LobbyScene::onError(CountedObject* object)
{
    auto* error = dynamic_cast<ErrorData*>(object);
    if (!error)
        return;
    // Does not return: the server's message is shown in a box as well.
    if (error->command == "11")
        openPassLock();  // wrong or missing password: ask again for m_sTableName
    if (error->command == "client_addchip")
        removeChildByTag(NapChipLayer::kTag);
    showBox(error->message);
    // The request that failed may have put up the loading cover, and its normal reply will not
    // come to take it down.
    loading->hideLoading();
}

// --- purchases

void LobbyScene::IAPCallback(const std::string& message, int code) { NativeEntry::IAPCallback(message, code); }

void LobbyScene::onIAPDone(bool succeeded)
{
    purchasing = false;
    loading->hideLoading();
    // The new balance is asked from the server, not added up here; onGetInfoPlayer() stores it and
    // refreshes the bottom bar.
    if (succeeded)
        requestGetInfoUser(GVariables::selfInfo->serverUserId);
}

// --- the bars' operations

void LobbyScene::onChoiNgayPress()
{
    SoundManager::playSound("click");
    // The answer is "client_choinhanh_rs" with a table the server picked, and its observer goes
    // straight on to join it.
    session().sendRequest("client_choinhanh", ParamObject::create());
    loading->showLoading();
}

void LobbyScene::onRankPress()
{
    SoundManager::playSound("click");
    session().sendRequest("client_rank", ParamObject::create());
    loading->showLoading();
}

void LobbyScene::onRefreshPress()
{
    SoundManager::playSound("click");
    session().sendRequest("info_room", ParamObject::create());
    loading->showLoading();  // the server answers with the room's table list
}

void LobbyScene::onHistoryPress()
{
    SoundManager::playSound("click");
    session().sendRequest("client_getLog", ParamObject::create());
    loading->showLoading();
}

void LobbyScene::onSettingPress()
{
    SoundManager::playSound("click");
    onOpenPopup(new OVSettingLayer(), 10);
}

void LobbyScene::onNapChipPress()
{
    SoundManager::playSound("click");
    auto* hub = new NapChipLayer();
    // onError() uses this tag to close the layer when "client_addchip" is refused.
    hub->setTag(NapChipLayer::kTag);
    onOpenPopup(hub, 10);
}

// --- hooks

void LobbyScene::onDisconnectConfirm() { switchTo(kSceneLogin); }

void LobbyScene::onLoginErrorConfirm()
{
    // The back key leads to the same scene with this flag set to true, so the flag is what tells
    // the two ways there apart.
    GVariables::m_bBackFromLobby = false;
    switchTo(kSceneChooseZone);
}

void LobbyScene::onLoadingError()
{
    if (purchasing) {
        purchasing = false;  // later give-ups speak again; the purchase itself stays pending in the store
        return;
    }
    showBox(kTryAgain);
}

void LobbyScene::onKeyReleased(int keyCode)
{
    if (keyCode != kKeyBack)
        return;
    GVariables::m_bBackFromLobby = true;
    switchTo(kSceneChooseZone);
}
