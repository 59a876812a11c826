/*
 * Builds the whole table once in the constructor, then lets notices from the board drive it while
 * update() pumps the connection. A hand starts in Start, collects antes in PickTay, moves through
 * NextTurn, Theo, Bet and Fold with Draw between rounds, and ends in Finish and then ResetGame.
 * Start must come first, because it zeroes the running totals and stores the chips that Finish
 * settles from. Spectators and players who joined mid-hand skip the hand's messages through
 * handIgnored() until ResetGame lets the latter in. LoadUser redraws the seats from m_vPlayers, so
 * handlers change that list first and call it afterwards.
 */
#include "games/xito/XITO_GameScene.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/xito/XITO_ButtonUI.h"
#include "games/xito/XITO_DrawData.h"
#include "games/xito/XITO_JoinTableData.h"
#include "games/xito/XITO_MaxMinData.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Muavao.h"
#include "games/xito/XITO_PickACardData.h"
#include "games/xito/XITO_Requests.h"
#include "games/xito/XITO_Setting.h"
#include "games/xito/XITO_StartGameData.h"
#include "games/xito/XITO_ToData.h"
#include "games/xito/XITO_TongKet.h"
#include "games/xito/XITO_TongKetData.h"
#include "games/xito/XITO_Utility.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextInput.h"
#include "platform/view/Utf8.h"
#include "ui/AlertPopup.h"
#include "ui/ClockText.h"
#include "ui/Combobox.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/TouchEnd.h"
#include "ui/TourClock.h"

using namespace platform;

namespace {

// Made before main, so it bypasses the release pool: the holder keeps the only reference.
Retained<XITO_ChangeSettingData> startConfig()
{
    Retained<XITO_ChangeSettingData> config(new XITO_ChangeSettingData());
    // The holder took a reference of its own, so the one that came with new is given back here.
    config->release();
    return config;
}

// The caption names what the next tap does: kLeaveOn shows while leaving is booked and offers to
// cancel it.
const char* const kLeaveOn = "Bỏ xin thôi";
const char* const kLeaveOff = "Hết ván xin thôi";

// Gives null for a null object or one of another type, so a handler drops an unexpected payload
// with a single test.
template <class T>
T* as(CountedObject* o)
{
    return dynamic_cast<T*>(o);
}

bool isOwn(int32_t userId) { return userId == GVariables::m_iSfsId; }

}  // namespace

// These statics outlive a scene. JoinTable sets isSpec and playing afresh, but replaces config
// only when the message brings one, so the holder is never emptied.
bool XITO_GameScene::isSpec = true;
bool XITO_GameScene::playing = false;
Retained<XITO_ChangeSettingData> XITO_GameScene::config = startConfig();
const char* const XITO_GameScene::kTourEnded = "Giải đấu đã kết thúc!";

Screen* XITO_GameScene::createScene() { return screenOf<XITO_GameScene>(); }

XITO_GameScene::XITO_GameScene()
{
    InitGame();
    scheduleUpdate();
}

void XITO_GameScene::update(float) { Singleton<SFSConnection>::getInstance()->updateEvent(); }

void XITO_GameScene::onExit()
{
    // The observers capture this scene by raw pointer, so the board has to forget them before the
    // scene goes away.
    UnregisterNotification();
    Sheet::onExit();
}

// --- building

void XITO_GameScene::InitGame()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    for (auto& sheet : m_aSheets) {
        // All game elements live on these sheets; sheet 4 stays empty. Boxes, chat and toasts are
        // added to the scene itself with orders 10 and 300.
        sheet = ViewElement::create();
        addChild(sheet, 0);
    }
    // Zone 3 is the tournament zone throughout this class. The picture is stretched on each axis
    // separately to fill the screen, and left unscaled if it reports no size, which avoids a
    // division by zero.
    Picture* bg = Picture::create(GVariables::m_iCurrentZone == 3 ? "bg_giaidau.jpg" : "bg_game.jpg");
    bg->setAnchorPoint({0, 0});
    const Extent2 b = bg->getImageSize();
    if (b.width > 0 && b.height > 0)
        bg->setScale(v.width / b.width, v.height / b.height);
    m_aSheets[0]->addChild(bg);

    // Set from the first sit button and reused for the other sit and invite buttons. On a 1280 by
    // 720 screen a 240 by 200 image gives 720 * 0.25 / 200 = 0.9, while the width limit gives 1280
    // * 0.15 / 240 = 0.8, so 0.8 is used.
    float sitScale = 1.0f;
    for (int k = 0; k < 5; ++k) {
        PushButton* sit = PushButton::create("XITO/Sit.png");
        if (k == 0 && sit->getNormalTextureSize().height > 0)
            sitScale = v.height * 0.25f / sit->getNormalTextureSize().height;
        // Narrower than a seat's frame: the side seats stand close to the screen's edges, and a
        // button as wide as the frame touched them.
        const float sitWidth = sit->getNormalTextureSize().width;
        sit->setScale(sitWidth > 0 ? std::min(sitScale, v.width * 0.15f / sitWidth) : sitScale);
        sit->setPosition(XITO_McUser::seatPosition(k));
        // k is copied into the handler, so each button keeps its own place; Show takes it counted
        // from one.
        sit->setTouchCallback(TouchEnd::clickThenRun([this, k] { m_pMuavao->Show(k + 1); }));
        m_aSheets[1]->addChild(sit);
        m_aSitButtons[k] = sit;
        PushButton* invite = PushButton::create("moi_choi.png");
        const float inviteWidth = invite->getNormalTextureSize().width;
        invite->setScale(inviteWidth > 0 ? std::min(sitScale, v.width * 0.15f / inviteWidth) : sitScale);
        invite->setPosition(XITO_McUser::seatPosition(k));
        invite->setVisible(false);
        invite->setTouchCallback(TouchEnd::clickThenRun([] { XITO_Requests::send(XITO_Requests::listWaiting()); }));
        m_aSheets[1]->addChild(invite);
        m_aInviteButtons[k] = invite;
        // The five seat views are made once and reused: LoadUser gives them new data and shows or
        // hides them, so m_aSeats has no null entry after this loop.
        XITO_McUser* seat = XITO_McUser::create(k);
        seat->setVisible(false);
        m_aSheets[2]->addChild(seat);
        m_aSeats[k] = seat;
    }

    m_pButtonUI = XITO_ButtonUI::create();
    m_aSheets[3]->addChild(m_pButtonUI);
    m_pButtonUI->ShowBet(false, 0);
    m_pButtonUI->ShowSetting(false);
    attachControls();

    m_pMuavao = XITO_Muavao::create();
    m_pTongKet = XITO_TongKet::create();
    m_pSetting = XITO_Setting::create();
    m_aSheets[5]->addChild(m_pMuavao);
    m_aSheets[5]->addChild(m_pTongKet);
    m_aSheets[5]->addChild(m_pSetting);
    // Registered last because the handlers use the seats, the controls and the popups without
    // checking that they exist.
    RegisterNotificationResponse();
}

void XITO_GameScene::attachControls()
{
    XITO_ButtonUI* ui = m_pButtonUI;
    ui->m_pBtnBack->setTouchCallback(
        TouchEnd::clickThenRun([this] { openBox("Bạn muốn ra khỏi bàn chơi?", 2, kBoxTag); }));
    // The menu button is a toggle that asks the controls for their present state, so no second
    // flag has to be kept in step.
    ui->m_pBtnSetting->setTouchCallback(TouchEnd::clickThenRun([this] {
        if (GVariables::m_iCurrentZone == 3)
            openBox("Không thể cài đặt bàn chơi trong Giải đấu!");
        else
            m_pButtonUI->ShowSetting(!m_pButtonUI->isSettingShown());
    }));
    ui->m_pItemCapture->setTouchCallback(TouchEnd::clickThenRun([this] { onCapture(); }));
    ui->m_pItemSetting->setTouchCallback(TouchEnd::clickThenRun([this] { onMenuSetting(); }));
    ui->m_pItemResult->setTouchCallback(TouchEnd::clickThenRun([this] { m_pTongKet->setVisible(true); }));
    ui->m_pItemLeave->setTouchCallback(TouchEnd::clickThenRun([this] { onMenuLeave(); }));
    ui->m_pBtnChat->setTouchCallback(TouchEnd::clickThenRun([this] { onChat(); }));
}

void XITO_GameScene::RegisterNotificationResponse()
{
    NoticeBoard& board = NoticeBoard::instance();
    // Handlers with the same signature are listed by notice name. Those that need another argument
    // or no payload are registered one by one below.
    const std::pair<const char*, void (XITO_GameScene::*)(CountedObject*)> handlers[] = {
        {"123", &XITO_GameScene::JoinTable},   {"118", &XITO_GameScene::SetConfig},
        {"115", &XITO_GameScene::SetMaxMin},   {"120", &XITO_GameScene::SitDown},
        {"client_listWaitingHandlerRs", &XITO_GameScene::ShowInvite},
        {"129", &XITO_GameScene::Start},       {"114", &XITO_GameScene::PickTay},
        {"119", &XITO_GameScene::LatTay},      {"127", &XITO_GameScene::Draw},
        {"109", &XITO_GameScene::Fold},        {"110", &XITO_GameScene::Theo},
        {"111", &XITO_GameScene::Bet},         {"126", &XITO_GameScene::Finish},
        {"error_rs", &XITO_GameScene::Error},  {"EVENT_NETWORK_GET_MSR", &XITO_GameScene::OnPublicChat},
        {"info_player_rs", &XITO_GameScene::onGetInfoPlayer}, {"timetour_rs", &XITO_GameScene::onGetTour},
    };
    // C++17 does not let a lambda capture a structured binding by its plain name, hence handler =
    // handler. It also copies the pointer out of the local array, which is gone once this method
    // returns.
    for (const auto& [name, handler] : handlers)
        board.addObserver(this, name, [this, handler = handler](CountedObject* o) { (this->*handler)(o); });
    // The handIgnored() test sits here because NextTurn takes a bare id and does not test it; Bet,
    // its other caller, has already done so.
    board.addObserver(this, "128", [this](CountedObject* o) {
        if (auto* p = as<XITO_PlayerData>(o); p && !handIgnored())
            NextTurn(p->userId);
    });
    board.addObserver(this, "103", [this](CountedObject*) { ResetGame(); });
    board.addObserver(this, "107", [this](CountedObject*) { Kick(); });
    board.addObserver(this, "EVENT_NETWORK_CONNECTION_LOST",
                      [this](CountedObject*) { openBox("Bạn bị mất kết nối!", 15); });
    board.addObserver(this, "EVENT_NETWORK_LAG", [this](CountedObject*) { openBox("Bạn bị mất kết nối!!", 15); });
}

void XITO_GameScene::UnregisterNotification() { NoticeBoard::instance().removeAllObservers(this); }

void XITO_GameScene::openBox(const std::string& text, int32_t kind, int tag)
{
    auto* box = new AlertPopup(text, kind, this, nullptr);  // the host's reference; the box gives it up on close
    box->onOpen();
    addChild(box, 10, tag);
}

void XITO_GameScene::leaveToLobby()
{
    // Observers go first so that no notice reaches this table during the switch.
    UnregisterNotification();
    GVariables::m_bBackRoom = true;
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLobby);
}

// --- seats

XITO_McUser* XITO_GameScene::GetUserBySFS(int32_t userId) const
{
    // Hidden seats are skipped because LoadUser hides a seat without clearing its data, so a
    // departed player's record may still be there. Callers must expect null, for instance for a
    // spectator in a tournament, where seats stay hidden.
    for (XITO_McUser* seat : m_aSeats)
        if (seat->isVisible() && seat->getData() && seat->getData()->userId == userId)
            return seat;
    return nullptr;
}

// Without an own record this gives 0, which leaves the seats unrotated.
int XITO_GameScene::ownSeat() const { return m_pMyData ? m_pMyData->seat : 0; }

void XITO_GameScene::LoadUser()
{
    // Starts from everything hidden, then shows what m_vPlayers calls for. Players are placed by
    // table seat in the first layout and rotated around the own seat in the second.
    const bool tournament = GVariables::m_iCurrentZone == 3;
    for (int i = 0; i < 5; ++i) {
        m_aSitButtons[i]->setVisible(false);
        m_aInviteButtons[i]->setVisible(false);
        m_aSeats[i]->setVisible(false);
        m_aSeats[i]->m_pBtnKick->setVisible(false);
        m_aSeats[i]->m_pOwnerMark->setVisible(false);
    }
    m_pButtonUI->m_pBtnStart->setVisible(false);
    if (isSpec || playing || m_bJoinedMidHand || !m_pMyData) {
        for (int i = 0; i < 5; ++i) {
            // A spectator is offered each place, and the button goes away again below where a
            // player sits. Someone already seated and waiting for the next hand gets none.
            m_aSitButtons[i]->setVisible(!m_bJoinedMidHand && isSpec);
            for (XITO_PlayerData* p : m_vPlayers) {
                if (p->seat != i)
                    continue;
                m_aSeats[i]->SetData(p);
                m_aSeats[i]->setVisible(!tournament);
                m_aSitButtons[i]->setVisible(false);
                break;
            }
        }
        return;
    }
    // Rotates the table so that the own player is at position 0. With own seat 3, a player on seat
    // 1 gives -2, plus 5 is 3, so position 3; the result stays in 0..4 even when the difference is
    // negative.
    const int own = ownSeat();
    for (XITO_PlayerData* p : m_vPlayers) {
        XITO_McUser* seat = m_aSeats[relativePosition(p->seat, own)];
        seat->SetData(p);
        seat->setVisible(true);
        // The first entry of m_vPlayers counts as the owner here, so the order of that list
        // matters. The first layout returns before this and leaves m_iOwnerUserId as it was.
        if (p == m_vPlayers[0]) {
            seat->m_pOwnerMark->setVisible(true);
            m_iOwnerUserId = p->userId;
        }
    }
    m_pButtonUI->m_pBtnStart->setVisible(isOwn(m_iOwnerId) || m_vPlayers.size() == 1);
    // Only the owner gets further: kick buttons on the other players' seats and invite buttons on
    // the empty ones, neither of them in a tournament.
    if (!isOwn(m_iOwnerUserId))
        return;
    for (int i = 0; i < 5; ++i) {
        XITO_McUser* seat = m_aSeats[i];
        if (seat->isVisible())
            seat->m_pBtnKick->setVisible(!tournament && !isOwn(seat->userId()));
        else
            m_aInviteButtons[i]->setVisible(!tournament);
    }
}

void XITO_GameScene::seatPlayer(XITO_PlayerData* player)
{
    // A seat taken again (a rejoin) replaces the old entry rather than doubling it.
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        if (m_vPlayers[i]->userId == player->userId || m_vPlayers[i]->seat == player->seat) {
            m_vPlayers.erase(i);
            break;
        }
    // New entries go to the end, so the first entry, which LoadUser marks as the owner, does not
    // change when a further player sits down.
    m_vPlayers.pushBack(player);
}

// --- the table

void XITO_GameScene::JoinTable(CountedObject* o)
{
    auto* table = as<XITO_JoinTableData>(o);
    if (!table)
        return;
    // The message is a full snapshot: what the scene held about players, waiting seats and a
    // booked leave is replaced, not merged. playing has to be set before the search for the own
    // player below, which depends on it.
    m_iOwnerId = table->ownerId;
    playing = table->playing;
    if (table->config)
        config = table->config;
    m_bLeaveAfterHand = false;
    m_pButtonUI->m_pLabelLeave->setString(kLeaveOff);
    m_pSetting->InitSetting();
    m_vPlayers.clear();
    m_vWaitingSeats.clear();
    for (XITO_PlayerData* p : table->players)
        m_vPlayers.pushBack(p);
    m_bJoinedMidHand = false;
    isSpec = true;
    m_pMyData = nullptr;
    for (XITO_PlayerData* p : m_vPlayers) {
        if (!isOwn(p->userId))
            continue;
        // A rejoin: the own record comes from the table, not from a "120".
        isSpec = false;
        m_pMyData = p;
        m_pButtonUI->m_dCap = p->money;
        // Back in a hand that is already running: its messages are ignored until ResetGame clears
        // the flag.
        if (playing)
            m_bJoinedMidHand = true;
    }
    // Cleared before LoadUser, which may return without finding an owner; the old table's owner
    // would otherwise stay.
    m_iOwnerUserId = -1;
    LoadUser();
    m_pButtonUI->InitInfoTable();
}

void XITO_GameScene::SetConfig(CountedObject* o)
{
    auto* c = as<XITO_ChangeSettingData>(o);
    if (!c)
        return;
    // Stored before InitInfoTable, so that the information box shows the new bet and seconds.
    config = c;
    m_pButtonUI->InitInfoTable();
    m_pSetting->InitSetting();
    m_pSetting->setVisible(false);
}

void XITO_GameScene::SetMaxMin(CountedObject* o)
{
    if (auto* range = as<XITO_MaxMinData>(o))
        m_pSetting->InitMinMax(range->min, range->max);
}

void XITO_GameScene::SitDown(CountedObject* o)
{
    auto* p = as<XITO_PlayerData>(o);
    if (!p)
        return;
    // The own player is seated at once even while a hand runs, but flagged so that the hand passes
    // them by. Others who sit during a hand are only queued.
    if (isOwn(p->userId)) {
        m_pMyData = p;
        m_pButtonUI->m_dCap = p->money;
        isSpec = false;
        m_pMuavao->setVisible(false);
        for (PushButton* sit : m_aSitButtons)
            sit->setVisible(false);
        if (playing)
            m_bJoinedMidHand = true;
    } else if (playing) {
        // Seated at the restart, when they join the next hand.
        m_vWaitingSeats.pushBack(p);
        return;
    }
    // LoadUser draws from the list, so the player has to be in it first.
    seatPlayer(p);
    SoundManager::playSound("in_table");
    LoadUser();
}

void XITO_GameScene::ShowInvite(CountedObject* o)
{
    auto* waiting = as<ListWaitingData>(o);
    if (!waiting)
        return;
    auto* popup = new ListInviteLayer(waiting);
    popup->onOpen();
    addChild(popup, 10);
}

void XITO_GameScene::onGetInfoPlayer(CountedObject* o)
{
    auto* user = as<SFSUserInfoData>(o);
    if (!user)
        return;
    auto* popup = new InfoPlayer(this, user);
    popup->onOpen();
    addChild(popup, 10, kBoxTag);
}

// --- the hand

void XITO_GameScene::Start(CountedObject* o)
{
    auto* start = as<XITO_StartGameData>(o);
    if (!start)
        return;
    SoundManager::playSound("start");
    // A new hand starts from nothing: stale totals would make the first call negative.
    m_dPot = m_dRoundTotal = m_dHighestBet = m_dToCall = 0;
    // Clears the pot and round labels to match the totals zeroed above.
    m_pButtonUI->InitBet(0, 0);
    for (int i = 0; i < 5; ++i) {
        // Spectators keep their sit buttons during the hand.
        if (!isSpec)
            m_aSitButtons[i]->setVisible(false);
        m_aInviteButtons[i]->setVisible(false);
        m_aSeats[i]->m_pBtnKick->setVisible(false);
    }
    m_pButtonUI->m_pBtnStart->setVisible(false);
    // The deal carries the server's count of each player's chips: the seats, the cap and
    // the bet panel's top start the hand from it, whatever the last hand left shown.
    m_vDealChips.clear();
    for (XITO_PlayerData* row : start->players) {
        // Finish adds a player's change to this figure: 5000 at the deal and a change of -1200
        // show as 3800, whatever the bets did to the display in between.
        m_vDealChips.emplace_back(row->userId, row->money);
        if (XITO_McUser* seat = GetUserBySFS(row->userId))
            seat->SetMoney(row->money);
        if (isOwn(row->userId))
            m_pButtonUI->m_dCap = row->money;
    }
    if (!handIgnored()) {
        // The two own cards are handed over before any seat's Start() runs. A message with fewer
        // than two leaves the hand as it is, so the indexes below stay in range.
        if (XITO_McUser* own = GetUserBySFS(GVariables::m_iSfsId); own && start->myCards.size() >= 2) {
            own->m_vCards.push_back(start->myCards[0]);
            own->m_vCards.push_back(start->myCards[1]);
        }
        for (XITO_PlayerData* p : m_vPlayers)
            if (XITO_McUser* seat = GetUserBySFS(p->userId))
                seat->Start();
    }
    // Set for spectators too, since SitDown and the menu go by it.
    playing = true;
    m_bLeaveAfterHand = false;
    m_pButtonUI->m_pLabelLeave->setString(kLeaveOff);
}

void XITO_GameScene::PickTay(CountedObject* o)
{
    auto* pick = as<XITO_PickACardData>(o);
    if (!pick || handIgnored())
        return;
    const double bet = config->bet;
    if (XITO_McUser* seat = GetUserBySFS(pick->userId)) {
        // The second argument is 0 for the own card and 1 for another player's; LatTay and Finish
        // pass 2.
        seat->SetTay(pick->card, isOwn(pick->userId) ? 0 : 1);
        seat->BetChip(bet);
    }
    // Each message adds one ante: with a bet of 100 and four players the pot goes 100, 200, 300,
    // 400. Antes are not counted in the round total, which stays 0.
    m_dPot += bet;
    m_pButtonUI->InitBet(m_dPot, 0);
}

void XITO_GameScene::LatTay(CountedObject* o)
{
    auto* pick = as<XITO_PickACardData>(o);
    if (!pick || handIgnored())
        return;
    if (XITO_McUser* seat = GetUserBySFS(pick->userId))
        seat->SetTay(pick->card, 2);
}

void XITO_GameScene::Theo(CountedObject* o)
{
    auto* to = as<XITO_ToData>(o);
    if (!to || handIgnored())
        return;
    m_pButtonUI->ShowBet(false, 0);
    // The pot is taken from the server and overwrites the local sum, while the round total is
    // added up here. m_dHighestBet stays, and the turn does not move on until the next "128".
    m_dPot = to->pot;
    m_dRoundTotal += to->amount;
    m_pButtonUI->InitBet(m_dPot, m_dRoundTotal);
    m_pButtonUI->m_dCap = to->cap;
    if (XITO_McUser* seat = GetUserBySFS(to->userId))
        seat->BetChip(to->amount);
}

void XITO_GameScene::Bet(CountedObject* o)
{
    auto* to = as<XITO_ToData>(o);
    if (!to || handIgnored())
        return;
    // A raise carries both parts. If the highest bet is 300 and the player has 100 in, raising by
    // 200 means callPart 200 and amount 200, so 400 goes in.
    const double put = to->callPart + to->amount;
    m_dPot = to->pot;
    m_dRoundTotal += put;
    m_pButtonUI->InitBet(m_dPot, m_dRoundTotal);
    m_pButtonUI->m_dCap = to->cap;
    if (XITO_McUser* seat = GetUserBySFS(to->userId)) {
        // The chips are booked before m_dBet is read, so the highest bet includes this raise.
        // NextTurn measures the next player's call against it.
        seat->BetChip(put);
        m_dHighestBet = seat->m_dBet;
    }
    // -1 means that no player follows, so the turn is left alone.
    if (to->nextUserId != -1)
        NextTurn(to->nextUserId);
}

void XITO_GameScene::NextTurn(int32_t userId)
{
    // Ending the turn on all five seats first keeps at most one of them in turn, whoever had it
    // before.
    for (XITO_McUser* seat : m_aSeats)
        seat->EndTurn();
    XITO_McUser* seat = GetUserBySFS(userId);
    if (seat)
        seat->InTurn(static_cast<float>(config->time));
    // Someone else's turn, or an id without a visible seat, hides the panel.
    if (!isOwn(userId) || !seat || !seat->getData()) {
        m_pButtonUI->ShowBet(false, 0);
        return;
    }
    // Highest bet 500 with 100 in gives 400 to call. A seat that has 100 in while the highest is
    // still 0 would give -100, which is raised to 0.
    m_dToCall = std::max(0.0, m_dHighestBet - seat->m_dBet);
    // Set before ShowBet, since the amount to call may not exceed the cap.
    m_pButtonUI->m_dCap = seat->getData()->money;
    m_pButtonUI->ShowBet(true, m_dToCall);
}

void XITO_GameScene::Fold(CountedObject* o)
{
    auto* p = as<XITO_PlayerData>(o);
    if (!p || handIgnored())
        return;
    m_pButtonUI->ShowBet(false, 0);
    if (XITO_McUser* seat = GetUserBySFS(p->userId))
        seat->Fold();
}

void XITO_GameScene::Draw(CountedObject* o)
{
    auto* draw = as<XITO_DrawData>(o);
    if (!draw || handIgnored())
        return;
    for (XITO_PickACardData* card : draw->cards)
        if (XITO_McUser* seat = GetUserBySFS(card->userId)) {
            // The seat closes its bet for the finished round before it takes the new card.
            seat->BetOver();
            seat->AddCard(card->card);
        }
    // Calls are measured per round, so these restart at zero; the pot carries over to the next
    // round.
    m_dRoundTotal = m_dHighestBet = m_dToCall = 0;
    m_pButtonUI->InitBet(m_dPot, 0);
}

void XITO_GameScene::Finish(CountedObject* o)
{
    auto* result = as<XITO_TongKetData>(o);
    if (!result || handIgnored())
        return;
    // The first text found wins, so order matters: "Thùng Phá Sảnh" contains both "Thùng" and
    // "Sảnh" and has to stand before them, or it would be shown as 6 or 5 instead of 9.
    static const std::pair<const char*, int> kCodes[] = {
        {"Mậu", 1}, {"Thùng Phá Sảnh", 9}, {"Dách", 2}, {"Thú", 3}, {"Xám", 4},
        {"Sảnh", 5}, {"Thùng", 6},          {"Cù", 7},   {"Tứ", 8},
    };
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // number. A count of 5 with only 3 rows gives 3.
    const size_t rows = std::min(result->rows.size(), static_cast<size_t>(std::max<int16_t>(result->count, 0)));
    CountedList<XITO_PlayerData> shown;
    for (size_t i = 0; i < rows; ++i) {
        XITO_PlayerData* row = result->rows[i];
        const bool won = row->resultText.find("Thắng!") != std::string::npos;
        if (XITO_McUser* seat = GetUserBySFS(row->userId)) {
            if (won)
                seat->ShowWin();
            for (const auto& [text, code] : kCodes)
                if (row->resultText.find(text) != std::string::npos) {
                    seat->ShowCombo(code);
                    break;
                }
            // -1 marks a row without a hole card to turn up.
            if (row->holeCard != -1)
                seat->SetTay(row->holeCard, 2);
            // The result box receives this same row, so the name is filled in from the seat before
            // it is passed on.
            if (seat->getData())
                row->name = seat->getData()->name;
            // A row's money is the hand's change: the chips at the deal plus it.
            for (const auto& [userId, chips] : m_vDealChips)
                if (userId == row->userId)
                    seat->SetMoney(chips + row->money);
        }
        if (isOwn(row->userId)) {
            SoundManager::playSound(won ? "win" : "lose");
            // The own balance outside the table moves by the hand's change, not to the chip count.
            GVariables::selfInfo->money += row->money;
        }
        shown.pushBack(row);
    }
    m_pTongKet->Init(shown);
    // Spectators and mid-hand joiners returned at the top, so for them this flag falls only in
    // ResetGame.
    playing = false;
}

void XITO_GameScene::ResetGame()
{
    // Hidden seats too: one shown again later must not bring back a departed player's cards.
    for (XITO_McUser* seat : m_aSeats)
        seat->Reset();
    m_dPot = 0;
    m_pButtonUI->InitBet(0, 0);
    m_pButtonUI->ShowBet(false, 0);
    playing = false;
    if (m_bLeaveAfterHand) {
        // Worked out before leaving, then posted after the switch without touching any member of
        // this scene.
        const bool tourOver = GVariables::m_iCurrentZone == 3 && XITO_Utility::TourEnded(GVariables::timeTour);
        leaveToLobby();
        if (tourOver)
            NoticeBoard::instance().post("EVENT_KICK", ErrorData::create(kTourEnded));
        return;  // the table is gone
    }
    // Who sat during the hand, and the own seat taken mid-hand, play from the next one.
    m_bJoinedMidHand = false;
    // The queue keeps its references until all its players are in m_vPlayers, and is emptied only
    // then. LoadUser follows, so they appear together.
    for (XITO_PlayerData* p : m_vWaitingSeats)
        seatPlayer(p);
    m_vWaitingSeats.clear();
    LoadUser();
    // Between tournament hands, either the end is announced or the remaining time is requested
    // again.
    if (GVariables::m_iCurrentZone == 3) {
        if (XITO_Utility::TourEnded(GVariables::timeTour))
            openBox(kTourEnded, 12);
        else
            requestTimeTour();
    }
}

// --- leaving, kicks, errors

void XITO_GameScene::Kick()
{
    // The notice is posted after the switch, when this table has stopped observing; nothing of the
    // scene is used after this call.
    leaveToLobby();
    NoticeBoard::instance().post("EVENT_KICK", ErrorData::create("Bạn bị kick khỏi bàn chơi."));
}

void XITO_GameScene::Error(CountedObject* o)
{
    auto* error = as<ErrorData>(o);
    if (!error)
        return;
    // The table stays on screen but hears no more notices. The box is of kind 12, whose OK calls
    // onJoinRoomErrorConfirm, and the flag set here makes that go to the lobby.
    if (error->command == "108") {
        UnregisterNotification();
        m_bDeadTable = true;
        openBox(error->message, 12);
    } else if (error->command == "107") {
        // Copied so that the text does not depend on the error object once the scene has been
        // switched.
        const std::string message = error->message;
        leaveToLobby();
        NoticeBoard::instance().post("EVENT_KICK", ErrorData::create(message));
    } else if (error->command != "SERVER_CHAT") {
        showToast(error->message);
    }
}

// The boxes about an ended tournament are of kind 12 too; m_bDeadTable is false for them, so their
// OK leaves the player at the table.
void XITO_GameScene::onJoinRoomErrorConfirm()
{
    // After a refused keep-alive nothing reaches this table any more: only the lobby helps.
    if (m_bDeadTable)
        leaveToLobby();
}

void XITO_GameScene::onBackConfirm()
{
    SoundManager::playSound("out_table");
    // isSpec is static and would otherwise still say seated after this table is gone.
    isSpec = true;
    for (int i = 0; i < 5; ++i) {
        m_aSitButtons[i]->setVisible(true);
        m_aInviteButtons[i]->setVisible(false);
        m_aSeats[i]->setVisible(false);
    }
    m_vPlayers.clear();
    leaveToLobby();
}

void XITO_GameScene::onDisconnectConfirm() { Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin); }

// --- chat and bubbles

void XITO_GameScene::showToast(const std::string& text)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    ++m_iToastCount;
    auto* toast = new ChatToast(text, 1, this);
    // The first toast sits at 5/20 of the height, a second at 7/20, so each one still on screen
    // moves the next up by a tenth.
    toast->setPosition(0, v.height * (2 * m_iToastCount + 3) / 20);
    addChild(toast, 300);
    // The scene holds the toast as its child now, so the reference from new is given up.
    toast->release();
}

// Pairs with the increment in showToast; a missed call would make later toasts start higher.
void XITO_GameScene::onRemoveToast() { --m_iToastCount; }

void XITO_GameScene::onSendChat(const std::string& text) { Singleton<SFSConnection>::getInstance()->sendMsg(text); }

void XITO_GameScene::OnPublicChat(CountedObject* o)
{
    auto* msg = as<PublicMsgData>(o);
    if (!msg)
        return;
    // A sender whose name contains " Thống" gets no bubble at a seat, only a line in the history.
    if (msg->userName.find(" Thống") == std::string::npos)
        if (XITO_McUser* seat = GetUserBySFS(msg->senderId))
            seat->onPublicMsg(msg->message);
    m_vChatHistory.push_back("[" + Utf8::cut(msg->userName, 12) + "]:" + msg->message);
    // One line was added, so dropping the oldest one is enough to stay within kChatLines.
    if (m_vChatHistory.size() > kChatLines)
        m_vChatHistory.erase(m_vChatHistory.begin());
    // The chat layer is looked up by tag instead of being kept in a member, so a closed one simply
    // gives null.
    if (auto* chat = dynamic_cast<ChatLayer*>(getChildByTag(kChatTag)))
        chat->addMsg(m_vChatHistory);
}

void XITO_GameScene::onChat()
{
    auto* chat = new ChatLayer(m_vChatHistory, this);
    chat->onOpen();
    addChild(chat, 10, kChatTag);
}

// --- menu

void XITO_GameScene::onMenuSetting()
{
    if (isSpec)
        return openBox("Bạn không phải người chơi!");
    if (!isOwn(m_iOwnerUserId))
        return openBox("Bạn không phải chủ bàn!");
    if (playing)
        return openBox("Bạn không thể cài đặt khi bàn đấu đang chơi!");
    // The fields are filled from config each time, so edits left over from an earlier opening do
    // not show.
    m_pSetting->m_pBetField->setString(std::to_string(config->bet));
    m_pSetting->m_pTimeList->onSelectedIdx(std::to_string(config->time), true);
    m_pSetting->setVisible(true);
    m_pButtonUI->ShowSetting(false);
}

void XITO_GameScene::onMenuLeave()
{
    if (!playing)
        return openBox("Ván chơi chưa bắt đầu!");
    if (isSpec)
        return openBox("Bạn không phải người chơi!");
    // This only books or cancels the leave and tells the table by chat; ResetGame carries it out
    // after the hand. Start clears it, so a booking never reaches into another hand.
    m_bLeaveAfterHand = !m_bLeaveAfterHand;
    onSendChat(m_bLeaveAfterHand ? "Hết ván xin thôi!" : "Bỏ xin thôi!");
    m_pButtonUI->m_pLabelLeave->setString(m_bLeaveAfterHand ? kLeaveOn : kLeaveOff);
    m_pButtonUI->ShowSetting(false);
}

std::string XITO_GameScene::captureName(int second, int minute, int hour, int day, int month)
{
    // Numbers are not padded and the month is counted from 0, hence the plus one: 5, 30, 14, 9, 0
    // ends in 5-30-14-9-1.png.
    return "Orvanta-" + std::to_string(second) + "-" + std::to_string(minute) + "-" + std::to_string(hour) + "-" +
           std::to_string(day) + "-" + std::to_string(month + 1) + ".png";
}

void XITO_GameScene::onCapture()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path =
        "/sdcard/" + captureName(local.tm_sec, local.tm_min, local.tm_hour, local.tm_mday, local.tm_mon);
    // The capture may answer after the scene is gone. The watch is copied into the callback and
    // asked first, so this is touched only while the table lives.
    CancelToken::Watch watch = m_token.watch();
    ScreenCapture::instance().captureScreen(
        [this, watch](bool ok, const std::string& written) {
            if (watch.alive())
                afterCaptured(ok, written);
        },
        path);
}

void XITO_GameScene::afterCaptured(bool ok, const std::string&)
{
    openBox(ok ? "Ảnh đã được lưu lại." : "Xảy ra lỗi, bạn vui lòng thử lại sau!");
}

// --- tournament clock

void XITO_GameScene::onGetTour(CountedObject* o)
{
    auto* tour = as<TourData>(o);
    if (!tour)
        return;
    // Clearing the pointer along with the label matters: onTour does nothing while it is set, so
    // the clock could not start again.
    const auto stop = [this] {
        stopMotionByTag(kTourTag);
        if (m_pTourLabel) {
            m_pTourLabel->removeFromParent();
            m_pTourLabel = nullptr;
        }
    };
    TourClock::feed(*tour, stop, [this] { onTour(); });
}

void XITO_GameScene::onTour()
{
    // A second call while the clock runs would add a second tick and count two seconds for each
    // one.
    if (m_pTourLabel)
        return;
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    m_pTourLabel = TextLabel::create(ClockText::hms(GVariables::timeTour), "Arial Rounded MT Bold",
                                     v.height / 20);
    // An anchor of 1.5 at the top edge leaves a gap of half the label's height above it.
    m_pTourLabel->setAnchorPoint({0, 1.5f});
    m_pTourLabel->setPosition(v.width * 0.5f, v.height);
    addChild(m_pTourLabel, 2);
    Motion* tick = RepeatMotion::forever(
        Sequence::create({DelayMotion::create(1), CallbackStep::create([this] { setTimeTour(); })}));
    tick->setTag(kTourTag);
    runMotion(tick);
}

void XITO_GameScene::setTimeTour()
{
    GVariables::timeTour -= 1;
    if (m_pTourLabel)
        m_pTourLabel->setString(ClockText::hms(GVariables::timeTour));
    // tourStatus becomes -1 so that the end is handled once. During a hand no box opens here;
    // ResetGame shows it when the hand is over.
    if (XITO_Utility::TourEnded(GVariables::timeTour) && GVariables::tourStatus == 1) {
        GVariables::tourStatus = -1;
        if (!playing)
            openBox(kTourEnded, 12);
        stopMotionByTag(kTourTag);
    }
}

void XITO_GameScene::requestTimeTour() { XITO_Requests::send(XITO_Requests::timeTour()); }
