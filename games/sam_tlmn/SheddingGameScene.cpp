#include "games/sam_tlmn/SheddingGameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCardManager.h"
#include "games/sam_tlmn/SheddingFinishPopup.h"
#include "games/sam_tlmn/SheddingSFSRequest.h"
#include "games/sam_tlmn/SheddingSetting.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/RemindData.h"
#include "net/SFSConnection.h"
#include "net/SFSPingPong.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/LocalClock.h"
#include "platform/base/RandomSource.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/Touch.h"
#include "platform/media/ScreenCapture.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/NameCut.h"

using platform::CountedObject;
using platform::Point2;

namespace {

constexpr int kTourZone = 3;
constexpr int kFaceDown = -1;
constexpr const char* kOwnerText = "Bạn là chủ bàn, hãy chia bài hoặc mời thêm người chơi để bắt đầu.";
constexpr const char* kGuestText = "Bạn không phải chủ bàn, hãy chờ chủ bàn chia bài.";
constexpr const char* kWatchText = "Bàn đang chơi, vui lòng chờ đến ván sau.";
constexpr const char* kTourOver = "Giải đấu đã kết thúc!";

platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }
void sound(const char* name) { SoundManager::playSound(name, ""); }
bool inTour() { return GVariables::m_iCurrentZone == kTourZone; }

template <class Rules>
typename SheddingGameScene<Rules>::TopUpFactory& topUpFactory()
{
    static typename SheddingGameScene<Rules>::TopUpFactory factory;
    return factory;
}

}  // namespace

// ---- building

template <class Rules>
SheddingGameScene<Rules>* SheddingGameScene<Rules>::create()
{
    auto* scene = new SheddingGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

template <class Rules>
platform::Screen* SheddingGameScene<Rules>::createScene()
{
    platform::Screen* screen = platform::Screen::create();
    if (SheddingGameScene* scene = create())
        screen->addChild(scene);
    return screen;
}

template <class Rules>
void SheddingGameScene<Rules>::setTopUpFactory(TopUpFactory factory)
{
    topUpFactory<Rules>() = std::move(factory);
}

template <class Rules>
SheddingGameScene<Rules>::~SheddingGameScene()
{
    platform::NoticeBoard::instance().removeAllObservers(this);
}

template <class Rules>
bool SheddingGameScene<Rules>::init()
{
    if (!platform::Sheet::init())
        return false;
    initScene();
    scheduleUpdate();
    return true;
}

template <class Rules>
void SheddingGameScene<Rules>::initScene()
{
    const platform::Extent2 v = visible();
    const Point2 o = platform::ScreenHost::instance().getVisibleOrigin();
    const float w = v.width, h = v.height;
    const platform::CancelToken::Watch watch = m_token.watch();

    auto* background = platform::Picture::create(inTour() ? "bg_giaidau.jpg" : "bg_game.jpg");
    background->setPosition(w / 2 + o.x, h / 2 + o.y);
    background->setAnchorPoint({0.5f, 0.5f});
    const platform::Extent2 bg = background->getImageSize();
    if (bg.width > 0 && bg.height > 0)
        background->setScale(w / bg.width, h / bg.height);
    addChild(background, 0);

    m_pTopBar = SheddingButtonBarTop<Rules>::create(this);
    m_pTopBar->setAnchorPoint({0, 0});
    m_pInviteButton = SheddingInviteButton<Rules>::create();
    m_pInviteButton->setDelegate(this);
    m_pInviteButton->setVisible(!inTour());
    m_pPlayers = Players::create();
    m_pPlayers->setAnchorPoint({0, 0});

    m_pStartButton = platform::PushButton::create(Rules::kStartImage);
    m_pStartButton->setPosition(w / 2, h / 2);
    m_pStartButton->setTouchEnabled(true);
    m_pStartButton->setVisible(false);
    m_pStartButton->setTouchCallback([this, watch](platform::Widget*, platform::TouchPhase phase) {
        if (watch.alive() && phase == platform::TouchPhase::Ended)
            sendStart();
    });

    m_pActionButton = SheddingActionButton<Rules>::create();
    m_pActionButton->setAnchorPoint({0, 0});
    m_pActionButton->setActionDelegate(this);
    setActionStatus(0);

    m_pBoard = platform::FramePanel::create();
    m_pBoard->setPosition(w / 2, h / 2);
    m_pTextBoard = SheddingTextBoard<Rules>::create();
    m_pTextBoard->setPosition(w / 2, h / 2);
    m_pLoading = new Loading(this);
    m_pLoading->setPosition(w / 2, h / 2);

    m_pStatusLabel = platform::TextLabel::create("", "", 30, {static_cast<float>(static_cast<int>(w * 0.9f)), 0},
                                                 platform::HAlign::Center);
    m_pStatusLabel->setAnchorPoint({0.5f, 0.5f});
    m_pStatusLabel->setPosition(w / 2, 6 * h / 20);
    m_pStatusLabel->setTextColor({255, 255, 0, 255});

    if (inTour())
        requestTimeTour();
    m_pConfig = ConfigData::create();

    addChild(m_pInviteButton, 1);
    addChild(m_pBoard, Rules::kBoardZ);
    addChild(m_pPlayers, 2);
    addChild(m_pTopBar, 3);
    addChild(m_pStatusLabel, 3);
    addChild(m_pStartButton, 3);
    addChild(m_pActionButton, 3);
    addChild(m_pTextBoard, 3);
    addChild(m_pLoading, 4);
    m_pLoading->release();  // the tree holds it now

    m_pLoading->hideLoading();
    setKeypadEnabled(true);
    for (Player* seat : m_pPlayers->getPlayers())
        seat->setDelegate(this);
    registerNotifications();
}

template <class Rules>
template <class Record>
void SheddingGameScene<Rules>::observe(const char* name, void (SheddingGameScene::*handler)(Record*))
{
    const platform::CancelToken::Watch watch = m_token.watch();
    platform::NoticeBoard::instance().addObserver(this, name, [this, watch, handler](CountedObject* object) {
        if (!watch.alive())
            return;
        if constexpr (std::is_same_v<Record, CountedObject>) {
            (this->*handler)(object);
        } else if (auto* record = dynamic_cast<Record*>(object)) {
            (this->*handler)(record);
        }
    });
}

template <class Rules>
void SheddingGameScene<Rules>::registerNotifications()
{
    observe("client_listWaitingHandlerRs", &SheddingGameScene::onListWaiting);
    observe("116", &SheddingGameScene::onPing);
    observe("106", &SheddingGameScene::onNewConfig);
    observe("117", &SheddingGameScene::onMinMax);
    observe("2", &SheddingGameScene::onUpdateUser);
    observe("108", &SheddingGameScene::onJoinTable);
    observe("109", &SheddingGameScene::onAddOneUser);
    observe("110", &SheddingGameScene::onRemoveOneUser);
    observe("111", &SheddingGameScene::onChangeId);
    observe("115", &SheddingGameScene::onChangePos);
    observe("120", &SheddingGameScene::onStartGame);
    observe("121", &SheddingGameScene::onDanh);
    observe("123", &SheddingGameScene::onBo);
    observe("122", &SheddingGameScene::onChangeTurn);
    if constexpr (Rules::kHasBao)
        observe("129", &SheddingGameScene::onChangeTurn);
    observe("104", &SheddingGameScene::onKick);
    observe("124", &SheddingGameScene::onFinish);
    observe("check_reconnect", &SheddingGameScene::onCheckReconnect);
    observe("error_rs", &SheddingGameScene::onError);
    observe("EVENT_NETWORK_GET_MSR", &SheddingGameScene::onPublicMsg);
    observe("info_player_rs", &SheddingGameScene::onGetInfoPlayer);
    observe("EVENT_NETWORK_CONNECTION_LOST", &SheddingGameScene::onConnectionLost);
    observe("EVENT_NETWORK_LAG", &SheddingGameScene::onNetWorkLag);
    observe("timetour_rs", &SheddingGameScene::onGetTour);
}

template <class Rules>
void SheddingGameScene<Rules>::unregisterNotifications()
{
    // Leaving a screen drops every touch listener, the next screen's included none yet.
    platform::ScreenHost::instance().input().removeAllListeners();
    platform::NoticeBoard::instance().removeAllObservers(this);
}

template <class Rules>
void SheddingGameScene<Rules>::onExit()
{
    platform::Sheet::onExit();
    unregisterNotifications();
}

template <class Rules>
void SheddingGameScene<Rules>::update(float dt)
{
    (void)dt;
    Singleton<SFSConnection>::getInstance()->updateEvent();
}

template <class Rules>
void SheddingGameScene<Rules>::onKeyReleased(int keyCode)
{
    if (keyCode != platform::kKeyBack)
        return;
    removeChildByTag(kLeaveTag);
    onBackPress();
}

template <class Rules>
void SheddingGameScene<Rules>::openPopup(BasePopup* popup, int tag)
{
    popup->onOpen();
    addChild(popup, 10);
    if (tag != kNoTag)
        popup->setTag(tag);
}

template <class Rules>
void SheddingGameScene<Rules>::alert(const std::string& message, int kind, CountedObject* data, int tag)
{
    openPopup(new AlertPopup(message, kind, this, data), tag);
}

// ---- lookups

template <class Rules>
auto SheddingGameScene<Rules>::getPlayerById(int accountId) const -> PlayerData*
{
    for (PlayerData* p : m_vPlayers)
        if (p->accountId == accountId)
            return p;
    return nullptr;
}

template <class Rules>
auto SheddingGameScene<Rules>::getPlayerBySFSId(int serverUserId) const -> PlayerData*
{
    for (PlayerData* p : m_vPlayers)
        if (p->serverUserId == serverUserId)
            return p;
    return nullptr;
}

template <class Rules>
auto SheddingGameScene<Rules>::getPlayerByName(const std::string& name) const -> PlayerData*
{
    for (PlayerData* p : m_vPlayers)
        if (p->name == name)
            return p;
    return nullptr;
}

template <class Rules>
auto SheddingGameScene<Rules>::getUiPlayerBySFSId(int serverUserId) const -> Player*
{
    PlayerData* p = getPlayerBySFSId(serverUserId);
    return p ? m_pPlayers->getPlayer(p->position) : nullptr;  // position 0: not laid out, no widget
}

template <class Rules>
auto SheddingGameScene<Rules>::getUiPlayerByName(const std::string& name) const -> Player*
{
    PlayerData* p = getPlayerByName(name);
    return p ? m_pPlayers->getPlayer(p->position) : nullptr;
}

template <class Rules>
auto SheddingGameScene<Rules>::ownRecord() const -> PlayerData*
{
    return getPlayerById(GVariables::m_iPellavoId);
}

template <class Rules>
int SheddingGameScene<Rules>::ownServerId() const
{
    // The account id names the own entry everywhere; the server id follows from it.
    PlayerData* own = ownRecord();
    return own ? own->serverUserId : GVariables::selfInfo->serverUserId;
}

template <class Rules>
bool SheddingGameScene<Rules>::isOwner() const
{
    PlayerData* own = ownRecord();
    return own && own->seatIndex == 0;
}

// ---- seating

template <class Rules>
void SheddingGameScene<Rules>::onPing(CountedObject*)
{
    SheddingSFSRequest<Rules>::sendPingAnswer();
}

template <class Rules>
void SheddingGameScene<Rules>::onMinMax(typename Response::MinMaxData* record)
{
    m_pMinMax = record;
}

template <class Rules>
void SheddingGameScene<Rules>::onJoinTable(typename Response::JoinTableData* join)
{
    if (!Singleton<SFSPingPong>::getInstance())
        return;
    Singleton<SFSPingPong>::getInstance()->addPingPongListener();
    sound("in_table");
    m_pConfig->bet = join->bet;
    m_pConfig->turnSeconds = join->turnSeconds;
    m_vPlayers = join->players;
    m_pTopBar->initInfoTable(*m_pConfig);

    if (join->playing) {
        m_bPlaying = true;
        m_bIsPlayer = join->participant;
        m_pPlayers->initPlayers(m_vPlayers, true);
        m_pStartButton->setVisible(false);
        m_pPlayers->startGame();
        m_pInviteButton->setGameRunning(true);
        setTurn(join->turnHolderId, false);
        if (Player* seat = getUiPlayerBySFSId(join->turnHolderId))
            seat->setInTurn(static_cast<float>(m_pConfig->turnSeconds), static_cast<float>(join->secondsLeft));
        std::vector<int32_t> set;
        for (size_t i = 0; i < join->board.size(); ++i) {
            const int32_t id = join->board[i];
            if (id != kFaceDown)
                set.push_back(id);
            if (id == kFaceDown || i + 1 == join->board.size()) {
                addCardToBoard(set, false, {});
                set.clear();
            }
        }
        if (!join->participant)
            m_pStatusLabel->setString(kWatchText);
    } else {
        m_pPlayers->initPlayers(m_vPlayers, false);
        if (ownRecord())
            m_bIsPlayer = true;
        showStartButton();
        m_pStatusLabel->setString(m_vPlayers.size() == 1 ? kOwnerText : kGuestText);
    }
    m_pLoading->hideLoading();
}

template <class Rules>
void SheddingGameScene<Rules>::deferWhileDealing(std::function<void()> work)
{
    m_vDeferred.push_back(std::move(work));
    if (m_bDeferScheduled)
        return;
    m_bDeferScheduled = true;
    const platform::CancelToken::Watch watch = m_token.watch();
    m_pTopBar->runMotion(platform::Sequence::create({platform::DelayMotion::create(1), platform::CallbackStep::create([this, watch] {
                                                         if (watch.alive())
                                                             drainDeferred();
                                                     })}));
}

template <class Rules>
void SheddingGameScene<Rules>::drainDeferred()
{
    m_bDeferScheduled = false;
    if (m_bDealing) {
        // Still dealing: look again in a second, with the queue as it is.
        std::function<void()> none;
        m_bDeferScheduled = true;
        const platform::CancelToken::Watch watch = m_token.watch();
        m_pTopBar->runMotion(platform::Sequence::create({platform::DelayMotion::create(1), platform::CallbackStep::create([this, watch] {
                                                             if (watch.alive())
                                                                 drainDeferred();
                                                         })}));
        return;
    }
    while (!m_vDeferred.empty()) {
        std::function<void()> work = std::move(m_vDeferred.front());
        m_vDeferred.pop_front();
        work();
    }
}

template <class Rules>
void SheddingGameScene<Rules>::onAddOneUser(PlayerData* player)
{
    // Held in arrival order while the deal runs, and behind anything already held.
    if (m_bDealing || !m_vDeferred.empty()) {
        platform::Retained<PlayerData> kept(player);
        deferWhileDealing([this, kept] { addOneUser(kept.get()); });
        return;
    }
    addOneUser(player);
}

template <class Rules>
void SheddingGameScene<Rules>::addOneUser(PlayerData* player)
{
    sound("in_table");
    if (player->accountId == GVariables::m_iPellavoId)
        m_bIsPlayer = true;
    bool listed = false;
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        if (m_vPlayers.at(i)->accountId == player->accountId) {
            // A second arrival of a listed account brings its new server id: the new record wins.
            m_vPlayers.erase(i);
            m_vPlayers.insert(i, player);
            listed = true;
            break;
        }
    if (!listed)
        m_vPlayers.pushBack(player);
    if (!m_bShowingResult)
        m_pPlayers->initPlayers(m_vPlayers, false);
}

template <class Rules>
void SheddingGameScene<Rules>::onRemoveOneUser(PlayerData* player)
{
    if (m_bDealing || !m_vDeferred.empty()) {
        platform::Retained<PlayerData> kept(player);
        deferWhileDealing([this, kept] { removeOneUser(kept.get()); });
        return;
    }
    removeOneUser(player);
}

template <class Rules>
void SheddingGameScene<Rules>::removeOneUser(PlayerData* player)
{
    sound("out_table");
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        if (m_vPlayers.at(i)->serverUserId == player->serverUserId) {
            m_vPlayers.erase(i);  // the seat showing it keeps its own reference
            break;
        }
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        m_vPlayers.at(i)->seatIndex = static_cast<int16_t>(i);
    if (m_vPlayers.size() == 1)
        m_pStatusLabel->setString(kOwnerText);
    if (!m_bShowingResult) {
        m_pPlayers->initPlayers(m_vPlayers, false);
        showStartButton();
    }
}

template <class Rules>
void SheddingGameScene<Rules>::onChangeId(typename Response::ChangeIdData* change)
{
    PlayerData* p = getPlayerBySFSId(change->firstId);
    if (!p)
        return;
    p->serverUserId = change->secondId;
    if (p->accountId == GVariables::m_iPellavoId)
        m_bIsPlayer = true;
}

template <class Rules>
void SheddingGameScene<Rules>::onUpdateUser(PlayerData* update)
{
    PlayerData* p = getPlayerById(update->accountId);
    if (!p)
        return;
    p->money = update->money;
    p->tourMoney = update->tourMoney;
    p->infoA = update->infoA;
    p->infoB = update->infoB;
    p->infoC = update->infoC;
    if (p->accountId == GVariables::m_iPellavoId)
        GVariables::selfInfo->money = update->money;
}

template <class Rules>
void SheddingGameScene<Rules>::onChangePos(typename Response::ChangeIdData* change)
{
    // Both found by server id: seat indexes need not match list places.
    size_t a = m_vPlayers.size(), b = m_vPlayers.size();
    for (size_t i = 0; i < m_vPlayers.size(); ++i) {
        if (m_vPlayers.at(i)->serverUserId == change->firstId && a == m_vPlayers.size())
            a = i;
        else if (m_vPlayers.at(i)->serverUserId == change->secondId && b == m_vPlayers.size())
            b = i;
    }
    if (a == m_vPlayers.size() || b == m_vPlayers.size())
        return;
    platform::Retained<PlayerData> first(m_vPlayers.at(a)), second(m_vPlayers.at(b));
    std::swap(first->seatIndex, second->seatIndex);
    m_vPlayers.erase(a);
    m_vPlayers.insert(a, second.get());
    m_vPlayers.erase(b);
    m_vPlayers.insert(b, first.get());
    m_pPlayers->initPlayers(m_vPlayers, false);
}

template <class Rules>
void SheddingGameScene<Rules>::onStartDragPlayer(int serverUserId)
{
    m_pStartButton->setTouchEnabled(false);
    m_iDraggedId = serverUserId;
}

template <class Rules>
void SheddingGameScene<Rules>::onEndDragPlayer(const Point2& position)
{
    m_pStartButton->setTouchEnabled(true);
    PlayerData* target = nullptr;
    for (PlayerData* p : m_vPlayers)
        if (p->serverUserId != m_iDraggedId)
            if (Player* seat = m_pPlayers->getPlayer(p->position); seat && seat->checkDrag(position)) {
                target = p;
                break;
            }
    if (!target)
        return;
    if (inTour()) {
        alert("Không thể đổi vị trí người chơi trong giải đấu!");
        return;
    }
    SheddingSFSRequest<Rules>::sendChangePos(m_iDraggedId, target->serverUserId);
}

template <class Rules>
void SheddingGameScene<Rules>::onCancelDragPlayer()
{
    m_pStartButton->setTouchEnabled(true);
    m_iDraggedId = 0;
}

template <class Rules>
void SheddingGameScene<Rules>::onSendKick(int serverUserId)
{
    sound("click");
    if (inTour()) {
        alert("Không thể KICK người chơi trong giải đấu!");
        return;
    }
    SheddingSFSRequest<Rules>::sendKick(serverUserId);
}

template <class Rules>
void SheddingGameScene<Rules>::onKick(typename Response::KickData* kick)
{
    m_pStatusLabel->setString("");
    if (m_bShowingResult) {
        platform::Retained<typename Response::KickData> kept(kick);
        const platform::CancelToken::Watch watch = m_token.watch();
        runMotion(platform::Sequence::create({platform::DelayMotion::create(2), platform::CallbackStep::create([this, watch, kept] {
                                                  if (watch.alive())
                                                      onKick(kept.get());
                                              })}));
        return;
    }
    const std::string message = kick->message;
    exitGame();
    platform::NoticeBoard::instance().post("EVENT_KICK", ErrorData::create(message));
}

template <class Rules>
void SheddingGameScene<Rules>::onBackPress()
{
    sound("out_table");
    alert("Bạn muốn ra khỏi bàn chơi?", 2, nullptr, kLeaveTag);
}

template <class Rules>
void SheddingGameScene<Rules>::exitGame()
{
    GVariables::m_bBackRoom = true;
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLobby);
}

template <class Rules>
void SheddingGameScene<Rules>::onCheckReconnect(RemindData* remind)
{
    // The box keeps the record until it closes.
    alert(remind->message, 3, remind);
}

template <class Rules>
void SheddingGameScene<Rules>::onCheckReconnectConfirm(CountedObject* data)
{
    if constexpr (Rules::kClickOnConfirm)
        sound("click");
    if (auto* remind = dynamic_cast<RemindData*>(data))
        SheddingSFSRequest<Rules>::sendJoinRoom(remind->roomName);
}

template <class Rules>
void SheddingGameScene<Rules>::onJoinRoomErrorConfirm()
{
    if constexpr (Rules::kClickOnConfirm)
        sound("click");
    exitGame();
}

template <class Rules>
void SheddingGameScene<Rules>::onError(ErrorData* error)
{
    if (error->command == "108") {
        unregisterNotifications();
        alert(error->message, 12);
        return;
    }
    showToast(error->message);
}

template <class Rules>
void SheddingGameScene<Rules>::onConnectionLost(CountedObject*)
{
    alert("Bạn bị mất kết nối!", 15);
}

template <class Rules>
void SheddingGameScene<Rules>::onNetWorkLag(CountedObject*)
{
    alert("Bạn bị mất kết nối!!", 15);
}

template <class Rules>
void SheddingGameScene<Rules>::onDisconnectConfirm()
{
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin);
}

template <class Rules>
void SheddingGameScene<Rules>::showStartButton()
{
    m_pStartButton->setVisible(isOwner());
}

// ---- the hand

template <class Rules>
void SheddingGameScene<Rules>::sendStart()
{
    sound("click");
    if (m_vPlayers.size() >= 2)
        SheddingSFSRequest<Rules>::sendStartGame();
}

template <class Rules>
void SheddingGameScene<Rules>::setActionStatus(int status)
{
    m_iActionStatus = status;
    m_pActionButton->setStatus(status);
}

template <class Rules>
void SheddingGameScene<Rules>::onStartGame(typename Response::StartGameData* start)
{
    m_bDealing = true;
    stopMotionByTag(kResultMotionTag);  // an early deal cancels the last hand's summary and leave
    if (m_bShowingResult)
        resetGame();
    sound("start");
    removeChildByTag(kSummaryTag);
    m_bPlaying = true;

    PlayerData* own = start->cards.empty() ? nullptr : ownRecord();
    for (PlayerData* p : m_vPlayers) {
        if (p == own)
            p->hand = start->cards;
        else
            p->hand.insert(p->hand.end(), Rules::kHandSize, kFaceDown);
    }
    m_pPlayers->startGame();
    m_pInviteButton->setGameRunning(true);
    m_pStartButton->setVisible(false);

    if (Player* seat = getUiPlayerBySFSId(start->firstTurnId))
        seat->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
    bool declaration = false;
    if constexpr (Rules::kHasBao)
        declaration = start->baoPhase;
    setTurn(start->firstTurnId, declaration);
    showChiaBai();
}

template <class Rules>
void SheddingGameScene<Rules>::setTurn(int serverUserId, bool declaration)
{
    const bool mine = serverUserId == ownServerId();
    if (!m_bIsPlayer)
        setActionStatus(0);
    else if (declaration)
        setActionStatus(mine ? 2 : 1);
    else
        setActionStatus(mine ? 3 : 1);

    if (declaration) {
        if (PlayerData* p = getPlayerBySFSId(serverUserId)) {
            char text[256];
            std::snprintf(text, sizeof text, "Đến lượt %s báo sâm.", p->name.c_str());
            m_pStatusLabel->setString(text);
        }
    } else if (!Rules::kWatcherKeepsStatus || m_bIsPlayer) {
        m_pStatusLabel->setString("");
    }
}

template <class Rules>
bool SheddingGameScene<Rules>::onChooseCard(int cardId)
{
    PlayerData* own = ownRecord();
    if (m_vSelectedCards.empty() && own) {
        m_vSelectedCards = SheddingCardManager<Rules>::hint(m_iBoardType, cardId, own->hand, m_iBoardCount);
        if (!m_vSelectedCards.empty()) {
            if (Player* seat = m_pPlayers->getPlayer(own->position))
                for (Card* card : seat->getCards())
                    if (std::find(m_vSelectedCards.begin(), m_vSelectedCards.end(), card->getId()) != m_vSelectedCards.end())
                        card->setChoosed(true);
            return true;
        }
    }
    if (auto it = std::find(m_vSelectedCards.begin(), m_vSelectedCards.end(), cardId); it != m_vSelectedCards.end())
        m_vSelectedCards.erase(it);
    else
        m_vSelectedCards.push_back(cardId);
    return false;
}

template <class Rules>
void SheddingGameScene<Rules>::onHa()
{
    sound("click");
    m_vSelectedCards.clear();
    if (PlayerData* own = ownRecord())
        if (Player* seat = m_pPlayers->getPlayer(own->position))
            seat->reCards();
}

template <class Rules>
void SheddingGameScene<Rules>::onSendDanh()
{
    sound("click");
    SheddingSFSRequest<Rules>::sendDanh(m_vSelectedCards);
}

template <class Rules>
void SheddingGameScene<Rules>::onSendBo()
{
    sound("click");
    SheddingSFSRequest<Rules>::sendBoLuot();
}

template <class Rules>
void SheddingGameScene<Rules>::sendBao(bool declare)
{
    sound("click");
    if constexpr (Rules::kHasBao)
        SheddingSFSRequest<Rules>::sendBao(declare);
}

template <class Rules>
void SheddingGameScene<Rules>::onDanh(typename Response::DanhData* play)
{
    sound("danh_gui_boc");
    m_iBoardCount = static_cast<int>(play->cards.size());
    if (play->playerId == ownServerId())
        m_vSelectedCards.clear();
    Point2 from = m_pBoard->getPosition();
    if (Player* seat = getUiPlayerBySFSId(play->playerId)) {
        seat->danhbai(*play);
        seat->setNotInTurn();
        from = seat->getPosition();
    }
    if (Player* next = getUiPlayerBySFSId(play->nextTurnId))
        next->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
    addCardToBoard(play->cards, true, from);
    setTurn(play->nextTurnId, false);
    m_pTextBoard->show(play->playType, 1.0f, 1.0f, 5, 5, 0);
    m_iBoardType = play->playType;
}

template <class Rules>
void SheddingGameScene<Rules>::onChangeTurn(typename Response::ChangeTurnData* turn)
{
    for (PlayerData* p : m_vPlayers)
        if (Player* seat = m_pPlayers->getPlayer(p->position)) {
            if (p->serverUserId == turn->playerId)
                seat->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
            else
                seat->setNotInTurn();
            seat->clearTexts();
        }
    bool declaration = false;
    if constexpr (Rules::kHasBao)
        declaration = turn->baoTurn;
    setTurn(turn->playerId, declaration);
    clearCardInBoard();
}

template <class Rules>
void SheddingGameScene<Rules>::onBo(typename Response::BoLuotData* pass)
{
    if (Player* seat = getUiPlayerBySFSId(pass->passerId)) {
        seat->setNotInTurn();
        seat->showText(99, "0");
    }
    if (Player* next = getUiPlayerBySFSId(pass->nextTurnId))
        next->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
    setTurn(pass->nextTurnId, false);
}

template <class Rules>
void SheddingGameScene<Rules>::addCardToBoard(const std::vector<int32_t>& ids, bool animated, const Point2& from)
{
    for (platform::ViewElement* child : m_pBoard->getChildren())
        if (auto* card = dynamic_cast<Card*>(child); card && !m_vDealCards.contains(card))
            card->setBlack();
    platform::RandomSource& random = platform::RandomSource::instance();
    const int jx = random.draw48() % Rules::kJitter - Rules::kJitter;
    const int jy = random.draw48() % Rules::kJitter - Rules::kJitter;
    const float w = visible().width, h = visible().height, s = w * 0.4f / 20;
    const int n = static_cast<int>(ids.size());
    for (int i = 0; i < n; ++i) {
        Card* card = SheddingCardManager<Rules>::getCard(ids[static_cast<size_t>(i)]);
        card->setContentSize({w * 1.2f / 20, h * 3 / 20});
        m_pBoard->addChild(card);
        const Point2 place{2 * i * s - (n - 1) * s + jx, static_cast<float>(jy)};
        if (animated) {
            card->setPosition(from.x - m_pBoard->getPosition().x, from.y - m_pBoard->getPosition().y);
            card->runMotion(platform::MoveMotion::to(0.5, place));
        } else {
            card->setPosition(place);
        }
    }
}

template <class Rules>
void SheddingGameScene<Rules>::clearCardInBoard()
{
    m_pBoard->removeAllChildren();
    m_vDealCards.clear();
    m_iBoardType = 0;
}

template <class Rules>
void SheddingGameScene<Rules>::showChiaBai()
{
    m_vDealCards.clear();
    if (m_vPlayers.empty()) {
        m_bDealing = false;
        return;
    }
    for (size_t p = 0; p < m_vPlayers.size(); ++p)
        chia1Card(0, static_cast<int>(p));
}

template <class Rules>
void SheddingGameScene<Rules>::chia1Card(int k, int listIndex)
{
    if (k >= Rules::kHandSize) {
        // Every chain ends on the same frame; the last one closes the deal. Plays laid meanwhile stay.
        if (listIndex + 1 == static_cast<int>(m_vPlayers.size()) || listIndex >= static_cast<int>(m_vPlayers.size())) {
            for (Card* card : m_vDealCards)
                card->removeFromParent();
            m_vDealCards.clear();
            m_bDealing = false;
        }
        return;
    }
    PlayerData* p = m_vPlayers.at(static_cast<size_t>(listIndex));
    const Point2 target = p ? Players::spot(p->position) : m_pBoard->getPosition();
    const float w = visible().width, h = visible().height;
    Card* card = SheddingCardManager<Rules>::getCard(kFaceDown);
    card->setContentSize({w * 1.2f / 20, h * 3 / 20});
    m_pBoard->addChild(card);
    m_vDealCards.pushBack(card);
    const platform::CancelToken::Watch watch = m_token.watch();
    const Point2 to{target.x - m_pBoard->getPosition().x, target.y - m_pBoard->getPosition().y};
    card->runMotion(platform::Parallel::create(
        {platform::FadeMotion::to(0.03, 0),
         platform::Sequence::create({platform::MoveMotion::to(0.05, to), platform::DelayMotion::create(0.03),
                                     platform::CallbackStep::create([this, watch, k, listIndex] {
                                         if (watch.alive())
                                             chia1Card(k + 1, listIndex);
                                     })})}));
}

template <class Rules>
void SheddingGameScene<Rules>::onFinish(FinishData* finish)
{
    sound("win");
    m_pFinishData = finish;
    m_bShowingResult = true;
    m_pStatusLabel->setString("");
    bool first = false, second = false;
    if constexpr (Rules::kFinishFlags) {
        first = finish->firstFlag;
        second = finish->secondFlag;
    }
    for (auto* row : finish->rows) {
        if (PlayerData* p = getPlayerByName(row->name))
            p->hand = row->cards;
        Player* seat = getUiPlayerByName(row->name);
        if (!seat)
            continue;
        const std::string money = (row->moneyChange > 0 ? "+" : "") + Utils::AddCommas(row->moneyChange);
        seat->clearTexts();
        seat->setNotInTurn();
        seat->initCard();
        seat->showText(1, money);
        if (!m_pTextBoard->show(row->resultCode, 1.0f, 1.0f, 5, 5, 0))
            seat->showText(row->resultCode, "0", first, second);
    }
    if constexpr (!Rules::kButtonsLiveAfterResult)
        setActionStatus(0);
    const platform::CancelToken::Watch watch = m_token.watch();
    platform::Motion* later = platform::Sequence::create({platform::DelayMotion::create(4), platform::CallbackStep::create([this, watch] {
                                                              if (watch.alive())
                                                                  onShowFinishPoup();
                                                          })});
    later->setTag(kResultMotionTag);
    runMotion(later);
    m_bPlaying = false;
}

template <class Rules>
void SheddingGameScene<Rules>::onShowFinishPoup()
{
    if (!m_bShowingResult)
        return;  // a new hand already took over the table
    if (m_bLeaveAfterHand) {
        exitGame();
        return;
    }
    resetGame();
    onShowTongKetPress();
}

template <class Rules>
void SheddingGameScene<Rules>::resetGame()
{
    if (m_bPlaying)
        return;
    m_pPlayers->initPlayers(m_vPlayers, false);
    m_pInviteButton->setGameRunning(false);
    clearCardInBoard();
    showStartButton();
    m_iBoardType = -1;
    m_bShowingResult = false;
    m_vSelectedCards.clear();
    setActionStatus(0);
    if (inTour()) {
        if (GVariables::timeTour <= 0)
            alert(kTourOver, 12);
        else
            requestTimeTour();
    }
}

template <class Rules>
bool SheddingGameScene<Rules>::onXinThoiPress()
{
    sound("click");
    if (m_bIsPlayer && m_bPlaying) {
        m_bLeaveAfterHand = !m_bLeaveAfterHand;
        onSendChat(m_bLeaveAfterHand ? "Hết ván xin thôi!" : "Bỏ xin thôi!");
        return true;
    }
    if (!m_bPlaying)
        alert("Ván chơi chưa bắt đầu!");
    if (!m_bIsPlayer)
        alert("Bạn không phải người chơi!");
    return false;
}

template <class Rules>
void SheddingGameScene<Rules>::onShowTongKetPress()
{
    sound("click");
    if (!m_pFinishData) {
        alert("Chưa có thông tin ván đánh");
        return;
    }
    removeChildByTag(kSummaryTag);
    openPopup(new SheddingFinishPopup<Rules>(m_pFinishData.get()), kSummaryTag);
}

// ---- extras

template <class Rules>
void SheddingGameScene<Rules>::onChatPress()
{
    sound("click");
    openPopup(new ChatLayer(m_vChatHistory, this), kChatTag);
}

template <class Rules>
void SheddingGameScene<Rules>::onSendChat(const std::string& text)
{
    sound("click");
    Singleton<SFSConnection>::getInstance()->sendMsg(text);
}

template <class Rules>
void SheddingGameScene<Rules>::onPublicMsg(PublicMsgData* msg)
{
    // Announcements only under the server's own name for the sender; a name a sender wrote never counts.
    if (msg->nameFromServer && msg->userName.find(" Thống") != std::string::npos)
        showToast(msg->message);
    else if (Player* seat = getUiPlayerBySFSId(msg->senderId))
        seat->onPublicMsg(msg->message);
    m_vChatHistory.push_back("[" + NameCut::toBytes(msg->userName, 12) + "]:" + msg->message);
    if (m_vChatHistory.size() > kChatLimit)
        m_vChatHistory.erase(m_vChatHistory.begin(),
                             m_vChatHistory.begin() + static_cast<std::ptrdiff_t>(m_vChatHistory.size() - kChatLimit));
    if (auto* panel = dynamic_cast<ChatLayer*>(getChildByTag(kChatTag)))
        panel->addMsg(m_vChatHistory);
}

template <class Rules>
void SheddingGameScene<Rules>::showToast(const std::string& text)
{
    ++m_iToastCount;
    auto* toast = new ChatToast(text, 1, this);
    toast->setPosition(0, (2.0f * m_iToastCount + 3) * visible().height / 20);
    addChild(toast, 300);
    toast->release();
}

template <class Rules>
void SheddingGameScene<Rules>::onRemoveToast()
{
    if (m_iToastCount > 0)
        --m_iToastCount;
}

template <class Rules>
void SheddingGameScene<Rules>::onSendGetListWaiting()
{
    PlayerData* own = getPlayerBySFSId(ownServerId());
    if (!own || own->seatIndex != 0) {
        alert("Bạn không phải chủ bàn!");
        return;
    }
    m_pLoading->showLoading();
    sound("click");
    SheddingSFSRequest<Rules>::sendListWaiting();
}

template <class Rules>
void SheddingGameScene<Rules>::onListWaiting(ListWaitingData* waiting)
{
    openPopup(new ListInviteLayer(waiting));
    m_pLoading->hideLoading();
}

template <class Rules>
void SheddingGameScene<Rules>::onSendInfo(int serverUserId)
{
    sound("click");
    SheddingSFSRequest<Rules>::sendInfoPlayer(serverUserId);
}

template <class Rules>
void SheddingGameScene<Rules>::onGetInfoPlayer(SFSUserInfoData* info)
{
    removeChildByTag(kInfoTag);
    openPopup(new InfoPlayer(this, info), kInfoTag);
}

template <class Rules>
void SheddingGameScene<Rules>::onNapChipPress()
{
    // The seam to the top-up hub: whoever builds it installs its popup here.
    if (const TopUpFactory& factory = topUpFactory<Rules>())
        if (BasePopup* hub = factory())
            openPopup(hub, kTopUpTag);
}

template <class Rules>
void SheddingGameScene<Rules>::onSettingPress()
{
    sound("click");
    if (inTour()) {
        alert("Không thể cài đặt trong Giải Đấu");
        return;
    }
    PlayerData* own = getPlayerBySFSId(ownServerId());
    if (own && own->seatIndex == 0)
        openPopup(new SheddingSetting<Rules>(*m_pConfig, this));
    else
        alert("Bạn không phải chủ bàn");
}

template <class Rules>
void SheddingGameScene<Rules>::onSendSetting(const ConfigData& config)
{
    sound("click");
    if (config.bet == m_pConfig->bet && config.turnSeconds == m_pConfig->turnSeconds)
        return;
    SheddingSFSRequest<Rules>::sendSetting(config.bet, config.turnSeconds);
}

template <class Rules>
void SheddingGameScene<Rules>::onNewConfig(ConfigData* config)
{
    m_pConfig = config;
    m_pTopBar->initInfoTable(*m_pConfig);
    char text[256];
    std::snprintf(text, sizeof text, "Cài đặt bài được thay đổi \nCược: %s Chip\nThời gian: %d Giây",
                  Utils::AddCommas(static_cast<double>(config->bet)).c_str(), config->turnSeconds);
    alert(text);
}

template <class Rules>
std::string SheddingGameScene<Rules>::captureFileName(const platform::LocalTime& t)
{
    char name[96];
    std::snprintf(name, sizeof name, "Orvanta-%d-%d-%d-%d-%d.png", t.second, t.minute, t.hour, t.day, t.month);
    return name;
}

template <class Rules>
void SheddingGameScene<Rules>::onCapturePress()
{
    sound("click");
    m_sCapturePath = "/sdcard/" + captureFileName(platform::LocalClock::instance().now());
    const platform::CancelToken::Watch watch = m_token.watch();
    platform::ScreenCapture::instance().captureScreen(
        [this, watch](bool success, const std::string& path) {
            if (watch.alive())
                afterCaptured(success, path);
        },
        m_sCapturePath);
}

template <class Rules>
void SheddingGameScene<Rules>::afterCaptured(bool success, const std::string& path)
{
    (void)path;
    alert(success ? "Lưu ảnh thành công" : "Xảy ra lỗi, bạn vui lòng thử lại sau!");
}

template <class Rules>
void SheddingGameScene<Rules>::onLoadingError()
{
    alert("Có lỗi xảy ra, bạn vui lòng thử lại!");
}

template <class Rules>
void SheddingGameScene<Rules>::requestTimeTour()
{
    SheddingSFSRequest<Rules>::sendTimeTour();
}

template <class Rules>
void SheddingGameScene<Rules>::onGetTour(TourData* tour)
{
    GVariables::tourStatus = tour->status;
    if (tour->status == 1) {
        GVariables::timeTour = tour->secondsLeft;
        onTour();
    }
}

template <class Rules>
void SheddingGameScene<Rules>::onTour()
{
    if (m_pTourLabel)
        return;
    const float w = visible().width, h = visible().height;
    m_pTourLabel = platform::TextLabel::create("", "", h / 20);
    m_pTourLabel->setAnchorPoint({0, 1.5f});
    m_pTourLabel->setPosition(Rules::kTourClockX * w / 20, h);
    addChild(m_pTourLabel, 2);
    const platform::CancelToken::Watch watch = m_token.watch();
    platform::Motion* clock = platform::RepeatMotion::forever(platform::Sequence::create(
        {platform::DelayMotion::create(1), platform::CallbackStep::create([this, watch] {
             if (watch.alive())
                 setTimeTour();
         })}));
    clock->setTag(kTourMotionTag);
    runMotion(clock);
}

template <class Rules>
std::string SheddingGameScene<Rules>::clockText(double seconds)
{
    const long t = seconds > 0 ? static_cast<long>(seconds) : 0;  // never a negative field
    char text[48];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", t / 3600, (t % 3600) / 60, t % 60);
    return text;
}

template <class Rules>
void SheddingGameScene<Rules>::setTimeTour()
{
    GVariables::timeTour -= 1;
    m_pTourLabel->setString(clockText(GVariables::timeTour));
    // A fractional count passes zero without meeting it.
    if (GVariables::timeTour <= 0 && GVariables::tourStatus == 1) {
        GVariables::tourStatus = -1;
        if (!m_bPlaying)
            alert(kTourOver, 12);
        stopMotionByTag(kTourMotionTag);
    }
}

template class SheddingGameScene<SamRules>;
template class SheddingGameScene<TlmnRules>;
