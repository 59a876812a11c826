/*
 * Turns server events about who sits at the table into changes of the player list m_vPlayers and
 * the seat row drawn from it. The join snapshot fills the list; arrivals, departures, id changes
 * and swaps then edit it in place. Arrivals and departures that come during a deal wait in a
 * queue, which a repeating one-second check empties in order. m_bPlaying and m_bShowingResult
 * decide whether such a change redraws the seats at once or leaves the cards on show alone. Drags
 * and kicks from the user go out as requests, and the list changes when the server answers.
 */
#include "games/sam_tlmn/SheddingGameScene.h"

#include <utility>

#include "core/Loading.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingSFSRequest.h"
#include "games/sam_tlmn/SheddingSceneShared.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "net/ErrorData.h"
#include "net/RemindData.h"
#include "net/SFSPingPong.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace shedding_scene;

using platform::CountedObject;
using platform::Point2;

// ---- seating: the join snapshot, arrivals and departures, swaps, kicks, leaving, errors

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

// Config and player list are filled first because the top bar and the seats are built from them. A
// running hand is then rebuilt piece by piece (seats, turn, board), while an idle table just gets
// its seats, start button and status text.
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
        // A newcomer to a running hand may be a mere watcher, so the snapshot decides this, not
        // the presence of an own record in the list as it does between hands.
        m_bIsPlayer = join->participant;
        m_pPlayers->initPlayers(m_vPlayers, true);
        m_pStartButton->setVisible(false);
        m_pPlayers->startGame();
        m_pInviteButton->setGameRunning(true);
        setTurn(join->turnHolderId, false);
        // Comes after setTurn so that the ring ends up counting the seconds really left of this
        // turn, not a full one.
        if (Player* seat = getUiPlayerBySFSId(join->turnHolderId))
            seat->setInTurn(static_cast<float>(m_pConfig->turnSeconds), static_cast<float>(join->secondsLeft));
        std::vector<int32_t> set;
        // The board is one flat list with kFaceDown as separator, and a set is handed over at each
        // separator and at the last entry. With 3, 4, 5, -1, 8, 9 the separator hands over {3, 4,
        // 5} and the final 9 hands over {8, 9}; without the end test the last set would be lost.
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
        m_pStatusLabel->setString(isOwner() ? kOwnerText : kGuestText);  // the owner the start button follows
    }
    m_pLoading->hideLoading();
}

// Adds work to the queue and makes sure one timer is pending. m_bDeferScheduled keeps later calls
// from starting further timers, since a single drain runs everything queued by then.
template <class Rules>
void SheddingGameScene<Rules>::deferWhileDealing(std::function<void()> work)
{
    m_vDeferred.push_back(std::move(work));
    if (m_bDeferScheduled)
        return;
    m_bDeferScheduled = true;
    // The watch is copied into the call-back, which runs a second later and must not touch this
    // scene if it has gone by then.
    const platform::CancelToken::Watch watch = m_token.watch();
    m_pTopBar->runMotion(platform::Sequence::create({platform::DelayMotion::create(1), platform::CallbackStep::create([this, watch] {
                                                         if (watch.alive())
                                                             drainDeferred();
                                                     })}));
}

// Runs from the timer. The flag drops first because that timer is spent, and goes up again only if
// the deal is still running and another look is needed.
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
        // Taken out of the queue before it runs, so the queue is already in order if the work
        // looks at it or adds to it.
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
        // Holds a reference until the queued call has run, because the record has to outlive this
        // notification.
        platform::Retained<PlayerData> kept(player);
        deferWhileDealing([this, kept] { addOneUser(kept.get()); });
        return;
    }
    addOneUser(player);
}

// Matches by account, not by server id, so someone who reconnects replaces their old record at the
// same list place and is not listed twice.
template <class Rules>
void SheddingGameScene<Rules>::addOneUser(PlayerData* player)
{
    sound("in_table");
    // Seated mid-hand, the own user still watches this hand: the next deal makes a player of them.
    if (player->accountId == GVariables::m_iPellavoId && !m_bPlaying)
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
    if (m_bPlaying)
        m_pPlayers->seatArrival(player);  // every other hand, ring and control stays; the reset reseats
    else if (!m_bShowingResult)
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

// Matches by server id, so a late departure for an old connection cannot drop a newer record: if
// an account came back as 42 in place of 30, a departure of 30 finds nothing in the list.
template <class Rules>
void SheddingGameScene<Rules>::removeOneUser(PlayerData* player)
{
    sound("out_table");
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        if (m_vPlayers.at(i)->serverUserId == player->serverUserId) {
            m_vPlayers.erase(i);  // the seat showing it keeps its own reference
            break;
        }
    // Closes the gap left behind: when the record at place 1 of four leaves, the other three are
    // numbered 0, 1, 2. This has to precede the owner test and the redraw, because the owner's
    // mark follows seat index 0.
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        m_vPlayers.at(i)->seatIndex = static_cast<int16_t>(i);
    if (m_bPlaying) {
        m_pPlayers->markGone(player->serverUserId);  // the hand plays on around the empty chair
        return;
    }
    if (m_vPlayers.size() == 1 || isOwner())
        m_pStatusLabel->setString(kOwnerText);  // the owner's seat may have passed to the own user
    if (!m_bShowingResult) {
        m_pPlayers->initPlayers(m_vPlayers, false);
        showStartButton();
    }
}

// Rewrites the id inside the existing record, so its list place and seat stay as they are. An
// unknown id is ignored.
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

// Changes the record only; the seat's money label follows when the seat is next initialised. For
// the own account the normal balance is copied to the global record too, the tournament one is
// not.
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
    // Erasing drops the list's reference, so both records are held here until they are back in.
    platform::Retained<PlayerData> first(m_vPlayers.at(a)), second(m_vPlayers.at(b));
    std::swap(first->seatIndex, second->seatIndex);
    // Each erase is followed by an insert at the same place, which keeps the other index valid.
    // For A, B, C with places 0 and 2 the list goes to C, B, C and then to C, B, A.
    m_vPlayers.erase(a);
    m_vPlayers.insert(a, second.get());
    m_vPlayers.erase(b);
    m_vPlayers.insert(b, first.get());
    m_pPlayers->initPlayers(m_vPlayers, false);
}

// The start button is off for the length of the drag; both the drop and the cancel turn it on
// again.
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
    // The first seat in list order that the drop overlaps wins. The dragged seat is left out,
    // since it lies under the drop point itself.
    for (PlayerData* p : m_vPlayers)
        if (p->serverUserId != m_iDraggedId)
            if (Player* seat = m_pPlayers->getPlayer(p->position); seat && seat->checkDrag(position)) {
                target = p;
                break;
            }
    // Tested before the tournament rule, so a drop on empty space ends without a message.
    if (!target)
        return;
    if (inTour()) {
        alert("Không thể đổi vị trí người chơi trong giải đấu!");
        return;
    }
    // Nothing moves locally: the dragged seat jumps back, and the swap shows once onChangePos
    // brings the server's answer.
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

// While a result is on show the kick is put off by two seconds and tried again, as often as
// needed, so the player sees the result before leaving.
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
    // Copied out first, so the notice posted after leaving does not depend on the record.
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

// The flag is global and set before the switch, so it already holds when the lobby scene starts.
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
    // A null pointer or a record of another type fails the cast, and no join request is sent.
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
    // The join snapshot travels under this command, so an error for it means there is no table to
    // show: the scene stops listening and opens a box. Other errors are a passing toast and the
    // table carries on.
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

// Goes back to login, not to the lobby as exitGame does, and leaves m_bBackRoom alone.
template <class Rules>
void SheddingGameScene<Rules>::onDisconnectConfirm()
{
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin);
}

// Works out ownership afresh on each call, so it belongs after a change to the list or to
// m_bPlaying.
template <class Rules>
void SheddingGameScene<Rules>::showStartButton()
{
    m_pStartButton->setVisible(isOwner() && !m_bPlaying);  // a deal only between hands
}

// The method bodies live in this source file, so each rule set has to be instantiated here; a
// further one without its line would fail to link.
template class SheddingGameScene<SamRules>;
template class SheddingGameScene<TlmnRules>;
