/*
 * Builds the card table's screen and ties it to the notice board. create() runs init(), which lays
 * out the widgets, registers a handler for each notice name and schedules the frame updates that
 * pump the network connection. Notices reach the handlers through observe(), which checks the
 * record's type and whether the scene still lives. The lookups go from an id or name to a record
 * in m_vPlayers, and from its position to the seat widget. onExit() removes the observers again.
 */
#include "games/sam_tlmn/SheddingGameScene.h"

#include <type_traits>

#include "core/Loading.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingSceneShared.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/RemindData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/host/Screen.h"
#include "platform/input/Touch.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"

using namespace shedding_scene;

using platform::CountedObject;
using platform::Point2;

// ---- building

template <class Rules>
SheddingGameScene<Rules>* SheddingGameScene<Rules>::create()
{
    // A scene whose init() fails has not been autoreleased yet, so it is deleted directly and the
    // caller gets null. One that succeeds must be added to a parent to outlive the autorelease
    // pool.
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
    // onExit() does the same, but a scene that was initialised and never shown gets no onExit(),
    // and its observers hold a raw this.
    platform::NoticeBoard::instance().removeAllObservers(this);
}

template <class Rules>
bool SheddingGameScene<Rules>::init()
{
    if (!platform::Sheet::init())
        return false;
    // Updates are scheduled last, so the first network event pumped by update() finds the widgets
    // and observers in place.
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
    // Copied into the start button's callback, so a tap that arrives after the token has died
    // returns before touching this.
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
    m_pLoading = Loading::create(this);
    m_pLoading->setPosition(w / 2, h / 2);

    // The cast drops the fraction of the wrap width: a screen 1136 wide gives 1022.4, so 1022.
    m_pStatusLabel = platform::TextLabel::create("", "", 30, {static_cast<float>(static_cast<int>(w * 0.9f)), 0},
                                                 platform::HAlign::Center);
    m_pStatusLabel->setAnchorPoint({0.5f, 0.5f});
    m_pStatusLabel->setPosition(w / 2, 6 * h / 20);
    m_pStatusLabel->setTextColor({255, 255, 0, 255});

    if (inTour())
        requestTimeTour();
    m_pConfig = ConfigData::create();

    addChild(m_pInviteButton, 1);
    // Rules picks the board's layer, so its depth against the seats on layer 2 is a per-game
    // choice; the order of these calls only settles ties.
    addChild(m_pBoard, Rules::kBoardZ);
    addChild(m_pPlayers, 2);
    addChild(m_pTopBar, 3);
    addChild(m_pStatusLabel, 3);
    addChild(m_pStartButton, 3);
    addChild(m_pActionButton, 3);
    addChild(m_pTextBoard, 3);
    addChild(m_pLoading, 4);  // the tree holds it

    m_pLoading->hideLoading();
    setKeypadEnabled(true);
    for (Player* seat : m_pPlayers->getPlayers())
        seat->setDelegate(this);
    registerNotifications();
}

// The record type is deduced from the handler's parameter. A handler that takes CountedObject gets
// the object as it came, null included; for another type the dynamic_cast drops a null or a record
// of a different class, and the handler is not called.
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
    // The báo-sâm turn uses the same record as a new round, so both names share one handler; a
    // game without kHasBao does not register "129" here.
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
    // The connection is polled from the frame loop, so this scene stops pumping it when its
    // updates stop.
    Singleton<SFSConnection>::getInstance()->updateEvent();
}

template <class Rules>
void SheddingGameScene<Rules>::onKeyReleased(int keyCode)
{
    if (keyCode != platform::kKeyBack)
        return;
    // A child still tagged kLeaveTag goes first, so pressing Back again does not leave the earlier
    // one underneath whatever onBackPress() opens.
    removeChildByTag(kLeaveTag);
    onBackPress();
}

template <class Rules>
void SheddingGameScene<Rules>::openPopup(BasePopup* popup, int tag)
{
    // The popup prepares itself before it joins the tree on layer 10, above the loading layer at
    // 4. With kNoTag its own tag is left as it is.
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
    // Account ids and server user ids are separate keys: this scan takes the former,
    // getPlayerBySFSId() the latter. Null means that no record matches.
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
    // Null has two causes, no record with that name or a position without a widget, so callers
    // must check.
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
    // While the own entry is not in m_vPlayers, selfInfo answers instead and must not be null.
    return own ? own->serverUserId : GVariables::selfInfo->serverUserId;
}

template <class Rules>
bool SheddingGameScene<Rules>::isOwner() const
{
    PlayerData* own = ownRecord();
    // Seat index 0 marks the owner. Without an own record the answer is false, so an empty player
    // list makes nobody the owner.
    return own && own->seatIndex == 0;
}

// An explicit instantiation emits only the members whose bodies are visible at this point, so a
// member defined in another source file needs its own pair of lines there.
template class SheddingGameScene<SamRules>;
template class SheddingGameScene<TlmnRules>;
