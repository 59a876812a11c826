#include "games/chess/ChessTable.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/chess/CT_AlertPopup.h"
#include "games/chess/CT_ShowEff.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessBoardGrid.h"
#include "games/chess/ChessConst.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessLayerIntroduction.h"
#include "games/chess/ChessLayerSetting.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessListInviteLayer.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "games/chess/ChessTimer.h"
#include "games/chess/ChessToast.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "net/SFSConnection.h"
#include "net/SFSPingPong.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/TouchListener.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "ui/ChatLayer.h"

using namespace platform;

namespace {

constexpr const char* kPumpKey = "update";
constexpr const char* kClockKey = "updateTime";
constexpr const char* kTourKey = "updateTimeTour";
constexpr const char* kUndoAnswerKey = "undoAnswer";
constexpr const char* kUndoAskKey = "undoAsk";
constexpr const char* kMoveReplyKey = "moveReply";
constexpr int kTouchPriority = 30;
constexpr int kMarkerSpinTag = 61;
constexpr const char* kBoardPicture = "banco.jpg";
constexpr float kBoardArtWidth = 536.0f;  // its nine files then sit centred on the drawn board
constexpr const char* kSlowMoveText = "Mạng chậm, nước đi chưa được xác nhận.";

// Rows from 0 to 9, as the board picture draws them (58 or 59 between rows, less across the river).
constexpr float kOwnerRows[10] = {58, 117, 176, 235, 294, 352, 411, 470, 529, 588};
constexpr float kOtherRows[10] = {589, 530, 471, 412, 353, 295, 236, 177, 118, 59};

bool isChariot(int32_t id) { return id == 401 || id == 402 || id == 481 || id == 482; }

Extent2 visible() { return ScreenHost::instance().getVisibleSize(); }

// The picture pressed shows; the sound button's pressed names were once written with a
// doubled extension, so a picture of that name is used only when it exists.
std::string pressedOf(const std::string& normal)
{
    const std::string doubled = normal + ".png";
    return TextureStore::instance().has(doubled) ? doubled : normal;
}

template <class Record>
Record* as(CountedObject* object)
{
    return dynamic_cast<Record*>(object);
}

}  // namespace

template <class Traits>
ChessTable<Traits>::ChessTable() = default;

template <class Traits>
ChessTable<Traits>::~ChessTable() = default;

// --- building

template <class Traits>
bool ChessTable<Traits>::init()
{
    if (!Sheet::init())
        return false;
    initScreen();
    addEvents();
    registerNotifications();
    schedule(kPumpKey, [this](float) { pump(); }, 1.0f);
    return true;
}

template <class Traits>
void ChessTable<Traits>::pump()
{
    Singleton<SFSConnection>::getInstance()->updateEvent();
}

template <class Traits>
void ChessTable<Traits>::initScreen()
{
    const Extent2 v = visible();
    Picture* background = Picture::create("background.jpg");
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(v.width / 2, v.height / 2);
    const Extent2 bs = background->getContentSize();
    if (bs.width > 0 && bs.height > 0)
        background->setScale(v.width / bs.width, v.height / bs.height);
    addChild(background, 0);

    m_pLayer = Layer::create();
    m_pLayer->setSelectedItemLayer(this);
    const std::string sound = SoundManager::getVolume() != 0 ? "coup_btn_batloa.png" : "coup_btn_tatloa.png";
    m_pLayer->getItemSound()->loadTextureNormal(sound);
    m_pLayer->getItemSound()->loadTexturePressed(pressedOf(sound));
    addChild(m_pLayer, 2);

    if (GVariables::m_iCurrentZone == 3) {
        Singleton<typename Traits::Request>::getInstance()->sendTimeTour();
        m_pLayer->getTxtTimeTour()->setVisible(true);
    }
    if constexpr (Traits::kBackKey)
        setKeypadEnabled(true);

    m_pOwnerPanel = Avatar::create(1);
    m_pOtherPanel = Avatar::create(0);
    m_pOtherPanel->setSelectedItemLayer(this);  // only the other player can be kicked
    for (Avatar* panel : {m_pOwnerPanel, m_pOtherPanel}) {
        panel->setVisible(false);
        addChild(panel, 3);
    }
    m_pBottomTally = PieceEatMap::create();
    m_pBottomTally->setVisible(false);
    addChild(m_pBottomTally, 3);
    if constexpr (Traits::kTopTally) {
        m_pTopTally = PieceEatMap::create();
        m_pTopTally->setVisible(false);
        addChild(m_pTopTally, 3);
    }
    m_pMyClock = Timer::create(100, 100, 1);
    m_pOtherClock = Timer::create(100, 100, 0);
    addChild(m_pMyClock, 3);
    addChild(m_pOtherClock, 3);
    m_pCheckEffect = CT_ShowEff::create();
    addChild(m_pCheckEffect, 10);

    m_pBoardSprite = Picture::create(kBoardPicture);
    m_pBoardSprite->setAnchorPoint({0, 0.5f});
    m_pBoardSprite->setPosition(v.width * 3.25f / 20, v.height / 2);
    const float boardWidth = m_pBoardSprite->getContentSize().width;
    if (boardWidth > 0)
        m_pBoardSprite->setScale(v.width * 0.521484f / boardWidth);
    addChild(m_pBoardSprite, 0);
    if (!TextureStore::instance().has(kBoardPicture)) {
        // A placeholder would stretch over the table; the plain board takes its place.
        DebugLog::warn("chess table: no board picture, a plain board is drawn");
        m_pBoardSprite->setVisible(false);
        m_bBoardArt = false;
        drawGrid(true);
    }

    m_pMarker = SpritePiece::create("movie_select.png", 0);
    if (m_pMarker) {
        m_pMarker->setAnchorPoint({0.5f, 0.5f});
        const float mw = m_pMarker->getContentSize().width;
        if (mw > 0)
            m_pMarker->setScale(v.width / mw * 0.045f);
        m_pMarker->setVisible(false);
        m_pMarker->setPosition(Board::kSpriteParking);
        addChild(m_pMarker, 6);
    }
    m_hints.build(this);
}

template <class Traits>
void ChessTable<Traits>::addEvents()
{
    TouchListener* listener = TouchListener::create(true);
    listener->setOnBegan([this](const Touch& touch) { return onTouchBegan(touch.location); });
    ScreenHost::instance().input().addFixedListener(listener, kTouchPriority, this);
}

template <class Traits>
void ChessTable<Traits>::registerNotifications()
{
    NoticeBoard& board = NoticeBoard::instance();
    using Self = ChessTable<Traits>;
    struct Route {
        const char* name;
        void (*call)(Self*, CountedObject*);
    };
    const Route routes[] = {
        {"JOIN_ROOM", [](Self* s, CountedObject* o) { s->onInitDataTable(as<JoinRoomData>(o)); }},
        {"LEAVE_ROOM", [](Self* s, CountedObject* o) { s->onUserLeave(as<UserLeave>(o), true); }},
        {"DISCONNECT", [](Self* s, CountedObject* o) { s->onUserLeave(as<UserLeave>(o), false); }},
        {"READY", [](Self* s, CountedObject* o) { s->onUserReady(as<UserReady>(o), true); }},
        {"REMOVE_READY", [](Self* s, CountedObject* o) { s->onUserReady(as<UserReady>(o), false); }},
        {"START", [](Self* s, CountedObject* o) { s->onUserStart(as<UserStart>(o)); }},
        {"MOVE", [](Self* s, CountedObject* o) { s->onPieceMove(as<MoveData>(o)); }},
        {"error_rs", [](Self* s, CountedObject* o) { s->onErrorRs(as<ErrorData>(o)); }},
        {"UNDO", [](Self* s, CountedObject*) { s->onAcceptUndo(); }},
        {"C_UNDO", [](Self* s, CountedObject* o) { s->onUndo(as<DataUndo>(o)); }},
        {"FINISH", [](Self* s, CountedObject* o) { s->onFinish(as<FinishData>(o)); }},
        {"client_listWaitingHandlerRs", [](Self* s, CountedObject* o) { s->onInvite(as<ListWaitingData>(o)); }},
        {"requestSetNewConfigRs", [](Self* s, CountedObject* o) { s->onChangeConfig(as<ChangeConfigData>(o)); }},
        {"KICK_PLAYER_RS", [](Self* s, CountedObject*) { s->onKickPlayerRs(); }},
        {"pingpong", [](Self* s, CountedObject*) { s->onPing(); }},
        {"EVENT_NETWORK_GET_MSR", [](Self* s, CountedObject* o) { s->onChatMessage(as<PublicMsgData>(o)); }},
        {"EVENT_NETWORK_CONNECTION_LOST", [](Self* s, CountedObject*) { s->onConnectionLost(); }},
        // The watchdog's word for a silent server: the same box as a lost connection.
        {"EVENT_NETWORK_LAG", [](Self* s, CountedObject*) { s->onConnectionLost(); }},
        {"117", [](Self* s, CountedObject* o) { s->onMaxMin(as<DataMaxMin>(o)); }},
        {"timetour_rs", [](Self* s, CountedObject* o) { s->onTimeTour(as<TourData>(o)); }},
    };
    for (const Route& route : routes) {
        auto call = route.call;
        board.addObserver(this, route.name, [this, call](CountedObject* object) { call(this, object); });
    }
}

template <class Traits>
void ChessTable<Traits>::unregisterNotifications()
{
    unscheduleAllCallbacks();
    ScreenHost::instance().input().removeListenersOf(this);
    NoticeBoard::instance().removeAllObservers(this);
}

template <class Traits>
void ChessTable<Traits>::onExit()
{
    unregisterNotifications();
    Sheet::onExit();
}

// --- the board on screen

template <class Traits>
void ChessTable<Traits>::layOutDisplays(bool ownerView)
{
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y) {
            Display* d = m_board.getDisplay(x, y);
            if (!d)
                continue;
            d->x = fileX(x, ownerView);
            d->y = rowY(y, ownerView);
        }
    if (!m_bBoardArt)
        drawGrid(ownerView);
}

template <class Traits>
float ChessTable<Traits>::fileX(int x, bool ownerView) const
{
    const Extent2 v = visible();
    // The files are spaced by the board picture's own pixels; without the picture, by the
    // width of the art the formula was made for.
    float pictureWidth = m_pBoardSprite && m_bBoardArt ? m_pBoardSprite->getContentSize().width : 0.0f;
    if (pictureWidth <= 0)
        pictureWidth = kBoardArtWidth;
    const float step = static_cast<float>(static_cast<double>(v.width) * 0.521484 * 59.3 / pictureWidth);
    // The owner sees light at the bottom with file 8 on the left; the other player the reverse.
    return ownerView ? v.width * 3.85f / 20 + static_cast<float>(8 - x) * step
                     : v.width * 13.1f / 20 - static_cast<float>(8 - x) * step;
}

template <class Traits>
float ChessTable<Traits>::rowY(int y, bool ownerView)
{
    return ownerView ? kOwnerRows[y] : kOtherRows[y];
}

template <class Traits>
void ChessTable<Traits>::drawGrid(bool ownerView)
{
    std::array<float, 9> files{};
    std::array<float, 10> rows{};
    for (int x = 0; x < 9; ++x)
        files[static_cast<size_t>(x)] = fileX(x, ownerView);
    for (int y = 0; y < 10; ++y)
        rows[static_cast<size_t>(y)] = rowY(y, ownerView);
    const float step = std::fabs(files[0] - files[1]);
    const float margin = (visible().width * 0.521484f - 8 * step) / 2;
    const float left = std::min(files[0], files[8]);
    const float bottom = std::min(rows[0], rows[9]);
    const Rect2 area{left - margin, bottom - margin, 8 * step + 2 * margin, std::fabs(rows[9] - rows[0]) + 2 * margin};
    if (m_pBoardGrid)
        m_pBoardGrid->removeFromParent();
    m_pBoardGrid = ChessBoardGrid::create(files, rows, area);
    addChild(m_pBoardGrid, 0);
}

template <class Traits>
void ChessTable<Traits>::addSprites()
{
    const float pieceWidth = visible().width * 0.0525f;
    for (int s = 0; s < Board::kPieces; ++s) {
        Piece* piece = m_board.pieceAtSlot(s);
        if (!piece)
            continue;
        std::string picture = ChessConst::pictureOf(piece->id);
        if constexpr (Traits::kCoUp)
            if (!piece->open)
                picture = Traits::Rules::kFaceDownPicture;
        m_board.addPieceSprite(piece, picture, this, pieceWidth);  // none for a missing picture: skipped
    }
}

template <class Traits>
void ChessTable<Traits>::setUpBoard(bool ownerView)
{
    removeSuggest();
    m_board.initPositionBoard(GVariables::m_iCurrentZone);
    layOutDisplays(ownerView);
    addSprites();
    m_iSelectedSlot = -1;
    m_iLastHintedSlot = -1;
}

template <class Traits>
void ChessTable<Traits>::setUpFromSnapshot(const JoinRoomData& data, bool ownerView)
{
    removeSuggest();
    const int placed = data.placeSnapshot(m_board, GVariables::m_iCurrentZone);
    if (placed < static_cast<int>(data.pieces.size()))
        DebugLog::warn("ChessTable: %d of %d snapshot pieces placed", placed, static_cast<int>(data.pieces.size()));
    layOutDisplays(ownerView);
    addSprites();
    m_iSelectedSlot = -1;
    m_iLastHintedSlot = -1;
}

template <class Traits>
void ChessTable<Traits>::clearBoard()
{
    parkMarker();
    removeSuggest();
    m_board.clear();
    m_iSelectedSlot = -1;
    m_iLastHintedSlot = -1;
}

template <class Traits>
typename ChessTable<Traits>::Piece* ChessTable<Traits>::standingPiece(int32_t id, bool open)
{
    for (int s = 0; s < Board::kPieces; ++s) {
        Piece* piece = m_board.pieceAtSlot(s);
        if (!piece || piece->eaten || piece->id != id)
            continue;
        if constexpr (Traits::kCoUp)
            if (piece->open != open)
                continue;
        (void)open;
        return piece;
    }
    return nullptr;
}

template <class Traits>
typename ChessTable<Traits>::Piece* ChessTable<Traits>::pieceUnder(const Point2& point)
{
    for (int s = 0; s < Board::kPieces; ++s) {
        Piece* piece = m_board.pieceAtSlot(s);
        if (piece && !piece->eaten && piece->sprite && piece->sprite->getWorldBoundingBox().contains(point))
            return piece;
    }
    return nullptr;
}

template <class Traits>
void ChessTable<Traits>::placeMarker(const Display& at)
{
    if (!m_pMarker)
        return;
    m_pMarker->setPosition(std::trunc(at.x), std::trunc(at.y));
    m_pMarker->setVisible(true);
    m_pMarker->stopMotionByTag(kMarkerSpinTag);  // one constant spin, however many moves
    Motion* spin = m_pMarker->runMotion(RepeatMotion::forever(RotateMotion::by(0.1, 72.0f)));
    if (spin)
        spin->setTag(kMarkerSpinTag);
}

template <class Traits>
void ChessTable<Traits>::parkMarker()
{
    if (!m_pMarker)
        return;
    m_pMarker->setVisible(false);
    m_pMarker->setPosition(Board::kSpriteParking);
}

// --- joining and players

template <class Traits>
void ChessTable<Traits>::fillPanel(Avatar* panel, const SFSUserData& player, bool ownerPanel)
{
    const double money = GVariables::m_iCurrentZone == 3 ? player.tourMoney : player.money;
    const float winRate = player.played > 0 ? static_cast<float>(player.won) / static_cast<float>(player.played) * 100 : 0;
    panel->initDataAvatar(player.accountId, player.name, money, player.exp, winRate, ownerPanel ? 1 : 0, player.userId);
    panel->setSideIcon(ownerPanel ? "light_general.png" : "dark_general.png");
    panel->setVisible(true);
}

template <class Traits>
void ChessTable<Traits>::onInitDataTable(JoinRoomData* data)
{
    SFSPingPong::getInstance()->addPingPongListener();  // renews the one watchdog
    if (!data || !data->info)
        return;
    m_pTableData = data;
    const InforTable& info = *data->info;
    const std::string& table = GVariables::m_sCurrentTable;
    m_pLayer->initData(GVariables::m_iCurrentZone, ChessText::characterAt(table, 1), table, info.bet, info.totalTime,
                       info.moveTime);

    m_bIsSpectator = true;
    const SFSUserData* owner = nullptr;
    const SFSUserData* other = nullptr;
    const size_t count = data->players.size();
    if (count == 1) {
        // Alone at the table: the local player owns it.
        owner = data->players.at(0);
        m_bIsSpectator = false;
        m_sOwnName = owner->name;
    } else if (count >= 2) {
        for (const SFSUserData* player : data->players) {
            if (player->userId == data->ownerId && !owner)
                owner = player;
            else if (!other)
                other = player;
            if (player->userId == GVariables::m_iSfsId) {
                m_bIsSpectator = false;
                m_sOwnName = player->name;
            }
        }
    }
    m_sOwnerName = owner ? owner->name : "";
    m_sOtherName = other ? other->name : "";
    if (owner)
        fillPanel(m_pOwnerPanel, *owner, true);
    else
        m_pOwnerPanel->setVisible(false);
    if (other)
        fillPanel(m_pOtherPanel, *other, false);
    else
        m_pOtherPanel->setVisible(false);

    const bool localOwner = !m_bIsSpectator && (count == 1 || GVariables::m_iSfsId == data->ownerId);
    m_iSide = m_bIsSpectator ? kSideOnlooker : (localOwner ? kSideOwner : kSideOther);
    m_pOtherPanel->setKickVisible(m_iSide == kSideOwner && other && GVariables::m_iCurrentZone != 3);

    if (data->hasBoard && data->snapshot) {
        // A running game: whoever joins (an onlooker, or a player coming back) gets the snapshot.
        m_iState = kPlaying;
        m_iMoveCountdown = info.moveTime;
        addEventTimer();
        setUpFromSnapshot(*data, m_iSide != kSideOther);
        const SFSUserData* mine = m_iSide == kSideOther ? other : owner;
        const SFSUserData* theirs = m_iSide == kSideOther ? owner : other;
        m_iMyTime = mine ? mine->timeLeft : 0;
        m_iOtherTime = theirs ? theirs->timeLeft : 0;
        const int32_t viewer = m_bIsSpectator ? data->ownerId : GVariables::m_iSfsId;
        m_bMyTurn = data->snapshot->turnUserId == viewer;
        if (m_pStartButton)
            m_pStartButton->setVisible(false);
        showClocks();
        return;
    }
    m_iMoveCountdown = info.moveTime;
    if (m_bIsSpectator && m_pStartButton)
        m_pStartButton->setVisible(false);  // a seat given up, or never had
    if (!m_bIsSpectator && m_iState == kWaiting && !m_bFinished)
        initButtonBoard(m_iSide);
}

template <class Traits>
void ChessTable<Traits>::onUserLeave(UserLeave* data, bool leftRoom)
{
    if (!data || !m_pTableData)
        return;
    if (leftRoom && m_bIsSpectator)
        return;  // an onlooker's table is told again when it matters
    auto& players = m_pTableData->players;
    for (size_t i = 0; i < players.size(); ++i)
        if (players.at(i)->userId == data->userId) {
            players.erase(i);
            break;
        }
    m_pOtherPanel->setVisible(false);
    m_pOtherPanel->setKickVisible(false);
    m_sOtherName.clear();
    if (leftRoom) {
        m_pOwnerPanel->setReady(false);
        m_pOtherPanel->setReady(false);
    }
    if (!data->ownerLeft)
        return;
    // The remaining player owns the table now.
    if (!m_bIsSpectator) {
        if (data->userId != GVariables::m_iSfsId)
            m_iSide = kSideOwner;
        setStartButton("btn_batdau.png", 0);
    }
    if (players.size() > 0) {
        const SFSUserData* first = players.at(0);
        fillPanel(m_pOwnerPanel, *first, true);
        m_sOwnerName = first->name;
    } else {
        m_pOwnerPanel->setVisible(false);
        m_sOwnerName.clear();
    }
}

template <class Traits>
void ChessTable<Traits>::onUserReady(UserReady* data, bool ready)
{
    if (!data)
        return;
    (data->ownerSide ? m_pOwnerPanel : m_pOtherPanel)->setReady(ready);
}

// --- start button

template <class Traits>
void ChessTable<Traits>::setStartButton(const std::string& picture, int mode)
{
    if (!m_pStartButton) {
        const Extent2 v = visible();
        m_pStartButton = PushButton::create(picture);
        m_pStartButton->setAnchorPoint({0.5f, 0.5f});
        m_pStartButton->setPosition(v.width * 8.5f / 20, v.height / 2);
        m_pStartButton->setPressedActionEnabled(true);
        m_pStartButton->setTouchCallback([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                onBtnStart();
        });
        addChild(m_pStartButton, 5);
    }
    m_pStartButton->loadTextureNormal(picture);
    const float w = m_pStartButton->getNormalTextureSize().width;
    if (w > 0)
        m_pStartButton->setScale(visible().width / w * 0.19f);
    m_pStartButton->setVisible(m_iState == kWaiting && !m_bIsSpectator);
    m_iButtonMode = mode;
}

template <class Traits>
void ChessTable<Traits>::initButtonBoard(int side)
{
    if (m_iState != kWaiting || m_bIsSpectator)
        return;
    if (side == kSideOther)
        setStartButton("btn_sansang.png", 1);
    else if (side == kSideOwner)
        setStartButton("btn_batdau.png", 0);
}

template <class Traits>
void ChessTable<Traits>::onBtnStart()
{
    SoundManager::playSound("click", "");
    if (m_iState != kWaiting || m_bIsSpectator || !m_pTableData)
        return;
    auto* request = Singleton<typename Traits::Request>::getInstance();
    const bool fullAndMine = m_pTableData->players.size() == 2 && m_iSide == kSideOwner;
    switch (m_iButtonMode) {
    case 0:
        if (!fullAndMine)
            return;
        request->sendStart();
        setStartButton("destroy_ready.png", 2);
        break;
    case 1:
        request->sendReady();
        setStartButton("destroy_ready.png", 2);
        break;
    case 2:
        request->sendRemoveReady(fullAndMine);
        if (fullAndMine)
            setStartButton("btn_batdau.png", 0);
        else
            setStartButton("btn_sansang.png", 1);
        break;
    default: break;
    }
}

// --- the game

template <class Traits>
void ChessTable<Traits>::onUserStart(UserStart* data)
{
    if (!data)
        return;
    // A result still pending belongs to the game before: it goes, and its board with it.
    closeResult();
    if (m_bFinished || m_board.hasBoard())
        reset();
    if (m_pStartButton)
        m_pStartButton->setVisible(false);

    const bool owner = m_iSide != kSideOther;  // onlookers take the owner's arrangement
    if constexpr (Traits::kTopTally) {
        m_pBottomTally->create(1, owner);
        m_pTopTally->create(0, !owner);
        m_pBottomTally->setVisible(true);
        m_pTopTally->setVisible(true);
    } else {
        m_pBottomTally->setVisible(!m_bIsSpectator);  // an onlooker has no tally
        if (!m_bIsSpectator)
            m_pBottomTally->create(1, owner);
    }
    m_tally.reset();
    m_pOtherPanel->setKickVisible(false);
    m_pOwnerPanel->setReady(false);
    m_pOtherPanel->setReady(false);

    m_iState = kPlaying;
    m_bFinished = false;
    m_bResultClosed = false;
    m_iResultCountdown = Traits::kResultCountdown;
    m_bMoveSent = false;
    endUndoRequest();
    SoundManager::playSound("start", "");

    const InforTable* info = m_pTableData ? m_pTableData->info.get() : nullptr;
    m_iMoveCountdown = info ? info->moveTime : 0;
    m_iMyTime = m_iOtherTime = info ? info->totalTime : 0;
    addEventTimer();
    showClocks();

    const int32_t viewer = m_bIsSpectator ? (m_pTableData ? m_pTableData->ownerId : 0) : GVariables::m_iSfsId;
    m_bMyTurn = data->firstUserId == viewer;
    setUpBoard(owner);
    m_bHintsShown = false;
    m_bMaySelect = true;
    bindSoldiers(false);
}

template <class Traits>
void ChessTable<Traits>::bindSoldiers(bool free)
{
    if constexpr (Traits::Rules::kVipSoldiers)
        m_board.setStatusSoliderBound(free, m_bIsSpectator, m_iSide == kSideOwner);
    (void)free;
}

template <class Traits>
bool ChessTable<Traits>::onTouchBegan(const Point2& point)
{
    if (m_iState != kPlaying)
        return true;  // the board claims every touch that reaches it
    // One action per touch: a hint drawn by this touch's selection is never hit by it too.
    if (m_bMaySelect && m_bHintsShown) {
        if (SuggestSprite* hint = m_hints.captureHintAt(point)) {
            sendMove(hint->getX(), hint->getY());
            return true;
        }
        if (Piece* piece = pieceUnder(point)) {
            selectPiece(piece);
            return true;
        }
    }
    if (m_bHintsShown) {
        if (SuggestSprite* hint = m_hints.hintAt(point)) {
            sendMove(hint->getX(), hint->getY());
            return true;
        }
    }
    if (m_bMaySelect && !m_bIsSpectator)
        if (Piece* piece = pieceUnder(point))
            selectPiece(piece);
    return true;
}

template <class Traits>
void ChessTable<Traits>::selectPiece(Piece* piece)
{
    const int slot = m_board.slotOf(piece);
    if (slot < 0)
        return;
    m_iSelectedSlot = slot;
    parkMarker();
    if (slot != m_iLastHintedSlot) {
        m_iLastHintedSlot = slot;
        createSuggest();
    }
}

template <class Traits>
bool ChessTable<Traits>::checkSuggest(const Piece* piece) const
{
    if (!piece || !m_bMyTurn || (m_iSide != kSideOwner && m_iSide != kSideOther))
        return false;
    return piece->color == (m_iSide == kSideOwner);
}

template <class Traits>
void ChessTable<Traits>::createSuggest()
{
    removeSuggest();
    Piece* piece = selectedPiece();
    if (!checkSuggest(piece))
        return;
    m_hints.showMoves(m_board, piece);
    m_bHintsShown = true;
    m_bMaySelect = true;
}

template <class Traits>
void ChessTable<Traits>::removeSuggest()
{
    m_hints.removeSuggest();
    m_bHintsShown = false;
}

template <class Traits>
void ChessTable<Traits>::sendMove(int32_t x, int32_t y)
{
    Piece* piece = selectedPiece();
    if (m_bMoveSent || !piece)
        return;
    auto* request = Singleton<typename Traits::Request>::getInstance();
    if constexpr (Traits::kCoUp)
        request->sendMove(piece->id, x, y, piece->open);
    else
        request->sendMove(piece->id, x, y);
    m_bMoveSent = true;
    // The move stays sent until its echo or a refusal; a silent server is told, not guessed.
    unschedule(kMoveReplyKey);
    scheduleOnce(kMoveReplyKey, [this](float) {
        if (m_bMoveSent)
            toast(kSlowMoveText, 2.5f);
    }, static_cast<float>(kMoveReplySeconds));
}

template <class Traits>
void ChessTable<Traits>::onPieceMove(MoveData* data)
{
    if (!data || !m_board.hasBoard() || m_iState != kPlaying)
        return;  // no board to move on
    bool wasOpen = true;
    if constexpr (Traits::kCoUp)
        wasOpen = data->wasOpen;
    Piece* mover = standingPiece(data->pieceId, wasOpen);
    if (!mover) {
        DebugLog::warn("ChessTable: echoed move of piece %d, which is not on the board", data->pieceId);
        return;
    }
    // The turn follows the colour that moved, so a lost or doubled echo cannot invert it.
    const bool moverIsMine = mover->color == myColor();
    m_bMyTurn = !moverIsMine;
    m_iMoveCountdown = m_pTableData && m_pTableData->info ? m_pTableData->info->moveTime : 0;
    (moverIsMine ? m_iMyTime : m_iOtherTime) = data->timeLeft;
    removeSuggest();
    m_bMaySelect = true;
    m_iLastHintedSlot = -1;
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    showClocks();

    int32_t revealAs = 0;
    if constexpr (Traits::kCoUp)
        if (data->revealed)
            revealAs = data->realId;
    const std::optional<ChessMoveRecord> record = m_board.movePiece(mover, data->x, data->y, revealAs);
    if (!record)
        return;  // a target off the board: only the turn and the clocks change
    const Display* target = m_board.getDisplay(data->x, data->y);
    if (mover->sprite)
        mover->sprite->runMotion(MoveMotion::to(0.1, {std::trunc(target->x), std::trunc(target->y)}));
    placeMarker(*target);
    m_iSelectedSlot = record->moverSlot;

    if (Piece* taken = m_board.pieceAtSlot(record->capturedSlot)) {
        if (taken->sprite) {
            taken->sprite->stopAllMotions();
            taken->sprite->setPosition(Board::kSpriteParking);
        }
        if (isChariot(taken->id) && !moverIsMine)
            bindSoldiers(true);  // the opponent took one of ours: the edge soldiers go free
        // Cờ úp names the true id of a piece taken face down; Cờ tướng's board id is the truth.
        const int32_t tallyId = Traits::kCoUp ? data->capturedId : taken->id;
        if (!m_bIsSpectator)
            updatePieceMap(tallyId, false, taken->color);
        SoundManager::playSound("coup_eat", "cu/");
    } else {
        SoundManager::playSound("coup_move", "cu/");
    }
    if (data->check && m_pCheckEffect && m_pBoardSprite) {
        m_pCheckEffect->ShowOff(CT_ShowEff::kCheck, 441, 136, 1, 1, 0, 0, 0);
        const float drawnWidth = m_pBoardSprite->getContentSize().width * m_pBoardSprite->getScaleX();
        m_pCheckEffect->setPosition(m_pBoardSprite->getPosition().x + drawnWidth / 2, visible().height / 2);
    }
}

template <class Traits>
void ChessTable<Traits>::updatePieceMap(int32_t id, bool undo, bool color)
{
    m_tally.updatePieceMap(id, undo, color, m_pBottomTally, m_pTopTally);
}

// --- clocks

template <class Traits>
void ChessTable<Traits>::addEventTimer()
{
    if (!isScheduled(kClockKey))
        schedule(kClockKey, [this](float) { updateTime(); }, 1.0f);
}

template <class Traits>
void ChessTable<Traits>::removeEventTimer()
{
    unschedule(kClockKey);  // the tournament tick and the take-back timers keep running
}

template <class Traits>
void ChessTable<Traits>::showClocks()
{
    if (m_iMoveCountdown >= 0)
        (m_bMyTurn ? m_pMyClock : m_pOtherClock)->showMove(m_iMoveCountdown);
    if (m_iMyTime >= 0)
        m_pMyClock->showTotal(m_iMyTime);
    if (m_iOtherTime >= 0)
        m_pOtherClock->showTotal(m_iOtherTime);
}

template <class Traits>
void ChessTable<Traits>::updateTime()
{
    if (m_iState == kPlaying && !m_bUndoPending) {
        --m_iMoveCountdown;
        --(m_bMyTurn ? m_iMyTime : m_iOtherTime);
        showClocks();  // the server ends a game on time, never the client
    }
    if (!m_bFinished || !m_pResult)
        return;
    --m_iResultCountdown;
    if (m_iResultCountdown == kResultShownAt) {
        m_pResult->setVisible(true);
        reset();
    }
    if (!m_bResultClosed && m_iResultCountdown >= 0 && m_pResult->getTextCountDown())
        m_pResult->getTextCountDown()->setString(std::to_string(m_iResultCountdown));
    if (m_iResultCountdown > 0)
        return;
    closeResult();
    removeEventTimer();
    if (m_bTourClockRunning && m_iTourSeconds <= 0)
        toLobby();  // the tournament is over for this player
}

template <class Traits>
void ChessTable<Traits>::closeResult()
{
    if (!m_pResult)
        return;
    Retained<TongKet> result = m_pResult;
    m_pResult.reset();
    result->onClose();
}

template <class Traits>
void ChessTable<Traits>::onSelectedCloseTK()
{
    m_pResult.reset();  // the screen closes itself after this report
    m_bResultClosed = true;
    removeEventTimer();
    if (m_iState == kWaiting && m_board.hasBoard())
        reset();
}

template <class Traits>
void ChessTable<Traits>::reset()
{
    clearBoard();
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    m_pBottomTally->setVisible(false);
    if (m_pTopTally)
        m_pTopTally->setVisible(false);
    m_tally.reset();
    m_bHintsShown = false;
    m_bMaySelect = true;
    m_iState = kWaiting;
    initButtonBoard(m_iSide);
    m_iMoveCountdown = m_iMyTime = m_iOtherTime = 0;
    m_pMyClock->showTotal(0);
    m_pMyClock->showMove(0);
    m_pOtherClock->showTotal(0);
    m_pOtherClock->showMove(0);
    endUndoRequest();
    if (m_iSide == kSideOwner && GVariables::m_iCurrentZone != 3 && m_pOtherPanel->isVisible())
        m_pOtherPanel->setKickVisible(true);
}

// --- end of a game

template <class Traits>
void ChessTable<Traits>::onFinish(FinishData* data)
{
    if (!data || m_iState == kWaiting)
        return;
    m_iState = kWaiting;
    removeSuggest();
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    endUndoRequest();

    Avatar* winner = nullptr;
    Avatar* loser = nullptr;
    if (m_sOwnerName == data->winnerName) {
        winner = m_pOwnerPanel;
        loser = m_pOtherPanel;
    } else if (m_sOtherName == data->winnerName) {
        winner = m_pOtherPanel;
        loser = m_pOwnerPanel;
    }
    // Both amounts are signed changes: the loser's is negative and is added like the winner's.
    if (winner)
        winner->updateDataAvatar(winner->getMoney() + data->winnerMoney, winner->getLevel() + data->winnerExp);
    if (loser)
        loser->updateDataAvatar(loser->getMoney() + data->loserMoney, loser->getLevel() + data->loserExp);

    data->iWon = false;
    if (!m_bIsSpectator && !m_sOwnName.empty()) {
        const bool won = m_sOwnName == data->winnerName;
        const bool lost = m_sOwnName == data->loserName;
        data->iWon = won;
        if constexpr (Traits::kProfileAtFinish) {
            if (won)
                GVariables::selfInfo->money += data->winnerMoney;
            else if (lost)
                GVariables::selfInfo->money += data->loserMoney;
            GVariables::selfInfo->name = m_sOwnName;
        }
    }

    if constexpr (Traits::kCoUp) {
        // The list names no cells: each id goes to the next face-down piece of its colour.
        for (int32_t id : data->hiddenIds) {
            if (!ChessConst::isKnownId(id))
                continue;
            for (int s = 0; s < Board::kPieces; ++s) {
                Piece* piece = m_board.pieceAtSlot(s);
                if (piece && !piece->eaten && !piece->open && piece->color == ChessConst::isLightId(id)) {
                    m_board.swapPiece(piece, id);
                    break;
                }
            }
        }
    }

    closeResult();
    m_pResult = TongKet::create(data);
    m_pResult->setSelectedCloseTK(this);
    openPopup(m_pResult.get());
    m_pResult->setVisible(false);  // shown a few seconds on, when the board is cleared
    m_bFinished = true;
    m_bResultClosed = false;
    m_iResultCountdown = Traits::kResultCountdown;
    addEventTimer();
}

// --- take-back

template <class Traits>
void ChessTable<Traits>::askUndo()
{
    // Only a seated player whose opponent is to move, and only once a move has been made.
    if (m_bIsSpectator || m_iState != kPlaying || m_bMyTurn || m_bUndoPending || !m_board.lastMove())
        return;
    m_bUndoPending = true;
    m_bUndoAsked = true;
    toast(Traits::kUndoAskText, 2.0f);
    Singleton<typename Traits::Request>::getInstance()->sendUndo();
    unschedule(kUndoAskKey);
    scheduleOnce(kUndoAskKey, [this](float) {
        if (!m_bUndoPending || !m_bUndoAsked)
            return;
        endUndoRequest();
        toast(Traits::kUndoRefusedText, 2.0f);
    }, static_cast<float>(kUndoAskSeconds));
}

template <class Traits>
void ChessTable<Traits>::onAcceptUndo()
{
    if (m_bIsSpectator || m_iState != kPlaying)
        return;
    if (m_pUndoDialog) {
        Retained<XinThua> old = m_pUndoDialog;
        m_pUndoDialog.reset();
        old->onClose();
    }
    m_bUndoPending = true;
    m_bUndoAsked = false;
    const int serial = ++m_iUndoSerial;
    m_pUndoDialog = XinThua::create("Xác nhận xin đi lại.", XinThua::kUndoConsent);
    m_pUndoDialog->setSelectedItemLayer(this);
    openPopup(m_pUndoDialog.get());
    unschedule(kUndoAnswerKey);
    scheduleOnce(kUndoAnswerKey, [this, serial](float) {
        if (serial != m_iUndoSerial || !m_bUndoPending || m_bUndoAsked)
            return;  // answered already, or a later request owns the dialog
        m_bUndoPending = false;
        if (m_pUndoDialog) {
            Retained<XinThua> dialog = m_pUndoDialog;
            m_pUndoDialog.reset();
            dialog->onClose();
        }
        Singleton<typename Traits::Request>::getInstance()->sendUndoAnswer(false);
    }, static_cast<float>(kUndoAnswerSeconds));
}

template <class Traits>
void ChessTable<Traits>::onXinThuaItemLayerIdx(int)
{
    m_bUndoPending = false;
    unschedule(kUndoAnswerKey);
    m_pUndoDialog.reset();  // it closes itself after the report
}

template <class Traits>
void ChessTable<Traits>::endUndoRequest()
{
    m_bUndoPending = false;
    m_bUndoAsked = false;
    unschedule(kUndoAnswerKey);
    unschedule(kUndoAskKey);
    if (m_pUndoDialog) {
        Retained<XinThua> dialog = m_pUndoDialog;
        m_pUndoDialog.reset();
        dialog->onClose();
    }
}

template <class Traits>
void ChessTable<Traits>::onUndo(DataUndo* data)
{
    if (!data)
        return;
    endUndoRequest();
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    if (!data->accepted) {
        toast(Traits::kUndoRefusedText, 2.0f);
        return;
    }
    if (m_iState != kPlaying || !m_board.hasBoard())
        return;
    removeSuggest();
    m_iMoveCountdown = m_pTableData && m_pTableData->info ? m_pTableData->info->moveTime : 0;
    const ChessMoveRecord* last = m_board.lastMove();
    if (!last) {
        m_bMyTurn = !m_bMyTurn;  // nothing recorded to put back; the turn still passes
        return;
    }
    if constexpr (Traits::kCoUp) {
        if (last->revealedId != 0) {
            // A reveal is not taken back on this board: only the turn and the move clock change.
            m_board.dropLastMove();
            m_bMyTurn = !m_bMyTurn;
            return;
        }
    }
    // The binding looks at the lost chariot before it comes back.
    if (last->capturedSlot >= 0 && isChariot(last->capturedId))
        bindSoldiers(false);
    const std::optional<ChessMoveRecord> record = m_board.takeBack();
    if (!record) {
        m_bMyTurn = !m_bMyTurn;
        return;
    }
    Piece* mover = m_board.pieceAtSlot(record->moverSlot);
    const Display* from = m_board.getDisplay(record->from.x, record->from.y);
    const Display* to = m_board.getDisplay(record->to.x, record->to.y);
    if (mover->sprite)
        mover->sprite->runMotion(MoveMotion::to(0.2, {std::trunc(from->x), std::trunc(from->y)}));
    placeMarker(*from);
    if (Piece* back = m_board.pieceAtSlot(record->capturedSlot)) {
        if (back->sprite)
            back->sprite->setPosition(std::trunc(to->x), std::trunc(to->y));
        const int32_t tallyId = Traits::kCoUp && data->restored ? data->restoredId : back->id;
        if (!m_bIsSpectator)
            updatePieceMap(tallyId, true, back->color);
    }
    m_bMyTurn = mover->color == myColor();  // the side that moved plays again
    m_iSelectedSlot = -1;
    m_iLastHintedSlot = -1;
    showClocks();
}

// --- control layer items

template <class Traits>
void ChessTable<Traits>::onSelectedItemLayerIdx(int item)
{
    SoundManager::playSound("click", "");
    const int zone = GVariables::m_iCurrentZone;
    switch (item) {
    case Layer::kSound: toggleSound(); break;
    case Layer::kInvite:
        if (m_iState != kWaiting)
            break;
        if (zone == 3)
            toast("Đang trong giải đấu, bạn không thể mời chơi.", 2.0f);
        else if (m_iSide == kSideOwner)
            Singleton<typename Traits::Request>::getInstance()->sendListWaiting();
        else
            toast("Bạn không là chủ phòng.", 2.0f);
        break;
    case Layer::kSetting:
        if (zone == 0) {
            toast("Không thể cài đặt ở phòng tập sự", 2.0f);
            break;
        }
        if (m_iState != kWaiting)
            break;
        if (zone == 3)
            toast("Đang trong giải đấu, bạn không thể cài đặt.", 2.0f);
        else if (m_iSide == kSideOwner)
            openPopup(m_pMaxMin ? ChessLayerSetting<Traits>::create(5, m_pMaxMin->max, m_pMaxMin->min)
                                : ChessLayerSetting<Traits>::create(5, 100000, 10000));
        else
            toast("Bạn không là chủ phòng.", 2.0f);
        break;
    case Layer::kUndo: askUndo(); break;
    case Layer::kResign: resign(); break;
    case Layer::kBack: {
        CT_AlertPopup* box = CT_AlertPopup::create("Bạn có chắc muốn thoát khỏi bàn chơi", 1);
        box->setSelectedItemLayer(this);
        openPopup(box);
        break;
    }
    case Layer::kChat: openChat(); break;
    case Layer::kGuide: openPopup(ChessLayerIntroduction<Traits>::create()); break;
    default: break;
    }
}

template <class Traits>
void ChessTable<Traits>::toggleSound()
{
    const bool on = SoundManager::getVolume() != 0;
    const std::string picture = on ? "coup_btn_tatloa.png" : "coup_btn_batloa.png";
    m_pLayer->getItemSound()->loadTextureNormal(picture);
    m_pLayer->getItemSound()->loadTexturePressed(pressedOf(picture));
    SoundManager::setVolume(on ? 0.0f : 1.0f);
}

template <class Traits>
void ChessTable<Traits>::resign()
{
    if (m_bIsSpectator)
        return;
    if (m_iState != kPlaying) {
        toast("Bạn không thể xin thua khi ván chơi chưa bắt đầu", 2.0f);
        return;
    }
    openPopup(XinThua::create("Bạn có chắc muốn xin thua", XinThua::kResign));
}

template <class Traits>
void ChessTable<Traits>::onChangeConfig(ChangeConfigData* data)
{
    if (!data || !m_pTableData || !m_pTableData->info)
        return;
    InforTable& info = *m_pTableData->info;
    if (info.bet != data->bet || info.totalTime != data->totalTime || info.moveTime != data->moveTime)
        toast("Thay đổi cược bàn chơi thành công!", 3.5f);
    info.bet = data->bet;
    info.totalTime = data->totalTime;
    info.moveTime = data->moveTime;
    m_pLayer->updateData(data->bet, data->totalTime, data->moveTime);
}

template <class Traits>
void ChessTable<Traits>::onMaxMin(DataMaxMin* data)
{
    if (data)
        m_pMaxMin = data;
}

template <class Traits>
void ChessTable<Traits>::onInvite(ListWaitingData* data)
{
    if (data)
        openPopup(ChessListInviteLayer<Traits>::create(data));
}

template <class Traits>
void ChessTable<Traits>::onAvatarItemLayerIdx(int userId)
{
    openPopup(CT_AlertPopup::create(CT_AlertPopup::kKick, userId));
}

// --- chat

template <class Traits>
void ChessTable<Traits>::onChatMessage(PublicMsgData* data)
{
    if (!data)
        return;
    if (data->userName.find("Thống") == std::string::npos) {
        for (Avatar* panel : {m_pOwnerPanel, m_pOtherPanel})
            if (panel->isVisible() && panel->getUserId() == data->senderId) {
                panel->onPublicMsg(data->message);
                break;
            }
    }
    m_vChatLines.push_back(ChessText::chatLine(ChessText::cutBytes(data->userName, 12), data->message));
    if (ChatLayer* chat = chatPanel())
        chat->addMsg(m_vChatLines);
}

template <class Traits>
ChatLayer* ChessTable<Traits>::chatPanel() const
{
    auto* chat = dynamic_cast<ChatLayer*>(getChildByTag(kChatLayerTag));
    return chat && !chat->isClosed() ? chat : nullptr;
}

template <class Traits>
void ChessTable<Traits>::openChat()
{
    if (chatPanel())
        return;  // one panel at a time; its overlay normally keeps the button out of reach
    // From new: that reference is the host's, and the panel's close gives it up.
    auto* chat = new ChatLayer(m_vChatLines, this);
    chat->setTag(kChatLayerTag);
    chat->onOpen();
    addChild(chat, kPopupZ, kChatLayerTag);
}

template <class Traits>
void ChessTable<Traits>::onSendChat(const std::string& text)
{
    if (!text.empty())
        Singleton<SFSConnection>::getInstance()->sendMsg(text);
}

// --- tournament clock

template <class Traits>
void ChessTable<Traits>::onTimeTour(TourData* data)
{
    if (!data)
        return;
    m_iTourSeconds = ChessText::wholeSeconds(data->secondsLeft);
    GVariables::timeTour = m_iTourSeconds;
    m_bTourClockRunning = true;
    if (!isScheduled(kTourKey))
        schedule(kTourKey, [this](float) { updateTimeTour(); }, 1.0f);
}

template <class Traits>
void ChessTable<Traits>::updateTimeTour()
{
    // Out of time with no game and no result still showing: the tournament is over here.
    if (m_iTourSeconds <= 0 && m_iState == kWaiting && !m_pResult) {
        GVariables::tourStatus = -1;
        toLobby();
        return;
    }
    if (m_iTourSeconds > 0)
        --m_iTourSeconds;
    GVariables::timeTour = m_iTourSeconds;
    m_pLayer->getTxtTimeTour()->setString(Layer::convertIntToMS(m_iTourSeconds));
}

// --- small things

template <class Traits>
void ChessTable<Traits>::onPing()
{
    Singleton<typename Traits::Request>::getInstance()->sendPing();
}

template <class Traits>
void ChessTable<Traits>::onErrorRs(ErrorData* data)
{
    if (!data)
        return;
    if (data->command == "MOVE") {
        m_bMoveSent = false;
        unschedule(kMoveReplyKey);
        toast(data->message, 2.5f);
    } else if (data->command == "UNDO") {
        endUndoRequest();
        toast(data->message, 2.5f);
    } else if (data->command == "requestSetNewConfig") {
        toast(data->message, 2.5f);
    } else if (data->command == "JOIN_ROOM") {
        leaveWithKick(data->message, data->command);
    }
}

template <class Traits>
void ChessTable<Traits>::onKickPlayerRs()
{
    m_iState = kWaiting;
    leaveWithKick("Bạn bị kick khỏi bàn chơi.", "");
}

template <class Traits>
void ChessTable<Traits>::onConnectionLost()
{
    if (m_pLostBox && !m_pLostBox->isClosed())
        return;  // one box, whichever word came first
    CT_AlertPopup* box = CT_AlertPopup::create("Bạn bị mất kết nối.", 2);
    box->setSelectedItemLayer(this);
    m_pLostBox = box;
    openPopup(box);
}

template <class Traits>
void ChessTable<Traits>::onKeyReleased(int keyCode)
{
    if constexpr (Traits::kBackKey) {
        if (keyCode != kKeyBack)
            return;
        CT_AlertPopup* box = CT_AlertPopup::create("Bạn có chắc muốn thoát khỏi bàn chơi", 1);
        box->setSelectedItemLayer(this);
        openPopup(box);
    }
    (void)keyCode;
}

template <class Traits>
void ChessTable<Traits>::openPopup(CT_BasePopup* popup)
{
    addChild(popup, kPopupZ);
    popup->onOpen();
}

template <class Traits>
void ChessTable<Traits>::toast(const std::string& text, float seconds)
{
    ChessToast<Traits>::makeText(this, text, seconds);
}

// --- ways out

template <class Traits>
void ChessTable<Traits>::onAlertPopupDelegate(int target)
{
    m_iState = kWaiting;
    if (target == kSceneLogin) {
        unregisterNotifications();
        Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin);
    } else {
        toLobby();
    }
}

template <class Traits>
void ChessTable<Traits>::toLobby()
{
    Retained<ChessTable> keep(this);  // the switch empties the screen we are running on
    unregisterNotifications();
    GVariables::m_bBackRoom = true;
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLobby);
}

template <class Traits>
void ChessTable<Traits>::leaveWithKick(const std::string& message, const std::string& command)
{
    ErrorData* error = ErrorData::create(message);
    error->command = command;
    Retained<ErrorData> keep(error);
    toLobby();
    NoticeBoard::instance().post("EVENT_KICK", error);  // after the switch, so the new lobby hears it
}

template class ChessTable<CoTuongTableTraits>;
template class ChessTable<CoUpTableTraits>;
