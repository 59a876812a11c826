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
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessTableShared.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessTimer.h"
#include "games/chess/ChessToast.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/TouchListener.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"

using namespace platform;
using namespace chess_table;

namespace {

constexpr const char* kPumpKey = "update";
constexpr int kTouchPriority = 30;
constexpr int kMarkerSpinTag = 61;
constexpr const char* kBoardPicture = "banco.jpg";
constexpr float kBoardArtWidth = 536.0f;  // its nine files then sit centred on the drawn board

// Rows from 0 to 9, as the board picture draws them (58 or 59 between rows, less across the river).
constexpr float kOwnerRows[10] = {58, 117, 176, 235, 294, 352, 411, 470, 529, 588};
constexpr float kOtherRows[10] = {589, 530, 471, 412, 353, 295, 236, 177, 118, 59};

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
    m_pBoardSprite->setPosition(boardLeft(), v.height / 2);
    const float boardWidth = m_pBoardSprite->getContentSize().width;
    if (boardWidth > 0)
        m_pBoardSprite->setScale(boardLayoutWidth() * 0.521484f / boardWidth);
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
            m_pMarker->setScale(boardLayoutWidth() / mw * 0.045f);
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
    const float w = boardLayoutWidth();
    // The files are spaced by the board picture's own pixels; without the picture, by the
    // width of the art the formula was made for.
    float pictureWidth = m_pBoardSprite && m_bBoardArt ? m_pBoardSprite->getContentSize().width : 0.0f;
    if (pictureWidth <= 0)
        pictureWidth = kBoardArtWidth;
    const float step = static_cast<float>(static_cast<double>(w) * 0.521484 * 59.3 / pictureWidth);
    // The owner sees light at the bottom with file 8 on the left; the other player the reverse.
    return ownerView ? boardLeft() + w * 0.6f / 20 + static_cast<float>(8 - x) * step
                     : boardLeft() + w * 9.85f / 20 - static_cast<float>(8 - x) * step;
}

template <class Traits>
float ChessTable<Traits>::rowY(int y, bool ownerView)
{
    // The rows are spaced for a 640-high board; a screen narrower than 3:2 shrinks them with it.
    const float shrink = boardLayoutWidth() / (visible().height * 1.5f);
    const float row = ownerView ? kOwnerRows[y] : kOtherRows[y];
    return shrink < 1 ? visible().height / 2 + (row - 320) * shrink : row;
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
    const float margin = (boardLayoutWidth() * 0.521484f - 8 * step) / 2;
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
    for (int s = 0; s < Board::kPieces; ++s) {
        Piece* piece = m_board.pieceAtSlot(s);
        if (!piece)
            continue;
        std::string picture = ChessConst::pictureOf(piece->id);
        if constexpr (Traits::kCoUp)
            if (!piece->open)
                picture = Traits::Rules::kFaceDownPicture;
        m_board.addPieceSprite(piece, picture, this, pieceWidth());  // none for a missing picture: skipped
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
    const int placed = data.placeSnapshot(m_board, GVariables::m_iCurrentZone, !m_bIsSpectator);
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
