/*
 * Rebuilds the table from the server's state records and keeps it consistent when ids or seats
 * change. onUserData and onReconnect both reset the scene, take over the record's players, lay out
 * the seats and use processChauRia for the deck, the timer, eaten cards and discards. The order
 * matters: displayListPlayer needs the players and the watching and playing flags, and the card
 * piles need the views it assigns. A state arriving during a running hand first saves the own hand
 * and the laid melds, then puts them back after the reset. Id changes and swaps patch the existing
 * players instead of waiting for a new state.
 */
#include "games/tala/TALA_GameScene.h"

#include <algorithm>

#include "core/GVariables.h"
#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_CardFace.h"
#include "games/tala/TALA_CardHelp.h"
#include "games/tala/TALA_ChangePosData.h"
#include "games/tala/TALA_ConfigData.h"
#include "games/tala/TALA_GameSceneCommon.h"
#include "games/tala/TALA_MinMaxData.h"
#include "games/tala/TALA_NewSfsIdData.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_SFSRequest.h"
#include "games/tala/TALA_UserData.h"
#include "games/tala/TALA_UserLayout.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"

using namespace platform;
using namespace tala_scene;

// The table state: "100", "103", the running hand rebuilt, seats, id changes and swaps.

// --- table state

void TALA_GameScene::showNewConfig(int32_t bet, int32_t turnSeconds, bool locked)
{
    m_iBet = bet;
    // showTimeLine reads this value, so the config has to be applied before processChauRia starts
    // the timer.
    m_iTurnTime = turnSeconds;
    m_pLockMark->setVisible(locked);
    m_pRoomLabel->setString(roomLine(GVariables::m_iCurrentZone, GVariables::m_sCurrentTable));
    m_pBetLabel->setString(betLine(bet, turnSeconds));
}

void TALA_GameScene::showInviteButton(int players)
{
    for (PushButton* invite : m_vInviteButtons) invite->setVisible(false);
    // Lists the views still free. With two players the other one sits at view 2, so 1 and 3
    // remain; a full table, or a count outside 1 to 3, shows no button.
    std::vector<int> views;
    if (players == 1) views = {1, 2, 3};
    else if (players == 2) views = {1, 3};
    else if (players == 3) views = {3};
    // View 0 has no invite button, so view 1 uses entry 0.
    for (int v : views) m_vInviteButtons[static_cast<size_t>(v - 1)]->setVisible(true);
}

void TALA_GameScene::showCountNoc()
{
    // The count is clamped in the field itself, so a value below zero shows as 0 and later changes
    // start from there.
    m_iDeckCount = std::max(m_iDeckCount, 0);
    m_pDeck->setVisible(true);
    m_pDeckLabel->setVisible(true);
    m_pDeckLabel->setString(std::to_string(m_iDeckCount));
}

// Turns seat numbers into views as the own player sees the table and stores them in position,
// where -1 means not drawn. The own seat and ownership are worked out on the way: seat 0 owns the
// table, except in the tour zone.
void TALA_GameScene::setPosPlayer()
{
    const int n = static_cast<int>(m_vPlayers.size());
    m_iMySeat = -1;
    m_bOwner = false;
    // recomputed at every redraw: a swap may have moved the own seat
    if (!m_bWatching)
        if (TALA_PlayerData* me = playerById(ownId())) {
            m_iMySeat = me->seat;
            m_bOwner = me->seat == 0 && GVariables::m_iCurrentZone != kTourZone;
        }
    // True for a watcher, for a player without an entry (-1) and for the own seat 0.
    const bool fromSeat = m_bWatching || m_iMySeat <= 0;
    // Four places, so seatToView has to return less than 4.
    bool taken[4] = {};
    for (TALA_PlayerData* p : m_vPlayers) {
        int v = seatToView(n, p->seat, m_iMySeat, fromSeat);
        if (v >= 0 && taken[v])
            v = -1;   // two players on one seat: the second is not drawn
        if (v >= 0)
            taken[v] = true;
        p->position = v;
    }
}

void TALA_GameScene::displayListPlayer()
{
    for (TALA_UserLayout* seat : m_vUserLayouts) {
        seat->clearUserLayout();
        seat->removeFromParent(true);
    }
    m_vUserLayouts.clear();
    setPosPlayer();
    const Extent2 v = visible();
    // The picture is created just to be measured; its size keeps the seats inside the screen
    // edges.
    const Extent2 t = Picture::create("time_line.png")->getContentSize();
    const bool ownerControls = m_bOwner && !m_bPlaying;
    int i = 0;
    for (TALA_PlayerData* p : m_vPlayers) {
        const int view = p->position;
        ++i;
        if (view < 0)
            continue;
        const Point2 seatPos = getPositionWithPos(view);
        TALA_UserLayout* seat = TALA_UserLayout::create();
        // View 1 sits at the right edge, view 2 at the top, the others at the left. With a width
        // of 1280 and a picture 100 wide, view 1 gets x = 1230.
        if (view == 1)
            seat->setPosition(v.width - t.width / 2, seatPos.y);
        else if (view == 2)
            seat->setPosition(seatPos.x, v.height - t.height / 2);
        else
            seat->setPosition(t.width / 2, seatPos.y);
        seat->initLayout(p, view != 1);
        // Earlier players lie above later ones: the first gets 5, the fourth 2. Players that
        // aren't drawn are counted as well.
        addChild(seat, 5 - (i - 1));
        seat->setDelegate(this);
        if (!ownerControls) {
            seat->getKickButton()->setVisible(false);
            seat->getDragButton()->setTouchEnabled(false);
        } else if (m_vPlayers.size() < 3) {
            // With fewer than three players a drag has no target, as onEndDragPlayer skips both
            // the own seat and the dragged one.
            seat->getDragButton()->setTouchEnabled(false);
        }
        m_vUserLayouts.push_back(seat);
    }
}

void TALA_GameScene::onUserData(CountedObject* o)
{
    auto* state = dynamic_cast<TALA_UserData*>(o);
    // The tables indexed by view hold kSeats entries, so a record with more players is dropped
    // before anything is changed.
    if (!state || state->players.size() > static_cast<size_t>(kSeats))
        return;
    // A pending leave is carried out on the next state, before the table is rebuilt.
    if (m_bLeaveAfterHand) {
        onBackToLobby();
        return;
    }
    // A state of the running hand carries no laid melds, and a seated player's
    // hand and turn not at all: they are kept from before it.
    const bool sameHand = state->isPlaying && m_bPlaying;
    // True when the hand goes on, the player isn't watching and the new list still has the own id.
    // The lambda runs at once, and just when the first two tests hold.
    const bool keepHand = sameHand && !state->isWatching && [&] {
        for (TALA_PlayerData* p : state->players)
            if (p->sfsId == ownId())
                return true;
        return false;
    }();
    // Copied before resetValue; what has to outlive the reset sits in kept and melds.
    const KeptHand kept = keepHand ? keptHand() : KeptHand{};
    std::vector<std::pair<int32_t, std::vector<CardList>>> melds;   // by player: the views may change
    // getSfsIdWithPos must be asked here, while the old players and their views are still in
    // place.
    if (sameHand)
        for (int view = 0; view < kSeats; ++view)
            if (!m_vLaidMelds[static_cast<size_t>(view)].empty())
                melds.emplace_back(getSfsIdWithPos(view), m_vLaidMelds[static_cast<size_t>(view)]);
    resetValue();
    if (GVariables::m_iCurrentZone == kTourZone) {
        if (GVariables::timeTour <= 0)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
        else
            TALA_SFSRequest().tala_Request_GetTimeTour();
    }
    // Holds on to the record, because processChauRia reads it below and onNewSfsId changes the ids
    // in it later.
    m_pState = Retained<TALA_UserData>(state);
    m_bWatching = state->isWatching;
    showNewConfig(state->bet, state->turnSeconds, state->isLocked);
    m_bHasJackpot = state->hasJackpot;
    m_iJackpotMultiplier = state->jackpotMultiplier;
    showJackpot(state->hasJackpot, jackpotValue(state->jackpotMultiplier));
    m_vPlayers = state->players;
    m_bPlaying = state->isPlaying;   // before the seats: owner controls depend on it
    displayListPlayer();
    const int n = static_cast<int>(m_vPlayers.size());
    if (m_bOwner && !m_bPlaying)
        showInviteButton(n);
    if (!m_bPlaying && n >= 2 && state->starterSfsId == ownId() && playerById(ownId()))
        m_pStartButton->setVisible(true);
    if (m_bPlaying) {
        processChauRia();
        // Comes after processChauRia, which appends the own eaten cards from the record;
        // restoreHand replaces that list, so they don't appear twice.
        if (keepHand)
            restoreHand(kept, state->turnSfsId == ownId());
        for (const auto& [sfsId, laid] : melds) {
            // The player may have a different view now. Melds of someone who no longer has a view
            // are dropped.
            const int view = getPosById(sfsId);
            if (view < 0)
                continue;
            m_vLaidMelds[static_cast<size_t>(view)] = laid;
            showPhomHa(view);
        }
    }
}

TALA_GameScene::KeptHand TALA_GameScene::keptHand() const
{
    KeptHand kept;
    kept.hand = m_vHandIds;
    kept.eaten = m_vMyEatenIds;
    kept.backup = m_vHandBackup;
    kept.groups = m_vPreviewGroups;
    kept.fixed = m_vPreviewFixed;
    kept.layDown = m_bLayDownMode;
    kept.tai = m_bTai;
    // Saved on its own, since no state of showButtonWithState shows this button and m_iButtonState
    // can't bring it back.
    kept.canU = m_vButtons[kU]->isVisible();
    kept.buttons = m_iButtonState;
    return kept;
}

void TALA_GameScene::restoreHand(const KeptHand& kept, bool ownTurn)
{
    m_vHandIds = kept.hand;
    m_vMyEatenIds = kept.eaten;
    m_bTai = kept.tai;
    // When the turn has passed on, the hand comes back with just the sort button; the lay-down
    // preview and the U button are not restored.
    if (!ownTurn) {
        s_giveCards();
        showButtonWithState(1);
        return;
    }
    if (kept.layDown) {
        // The preview lists are filled before openLayDown is called.
        m_vPreviewGroups = kept.groups;
        m_vPreviewFixed = kept.fixed;
        m_vHandBackup = kept.backup;
        openLayDown();
    } else {
        s_giveCards();
        // A saved state of 0 would hide the sort button too, so it becomes 1; a saved 4 stays 4.
        showButtonWithState(std::max(kept.buttons, 1));
    }
    // Has to come last, because showButtonWithState hides all buttons first.
    if (kept.canU)
        m_vButtons[kU]->setVisible(true);
}

void TALA_GameScene::onReconnect(CountedObject* o)
{
    auto* state = dynamic_cast<TALA_UserData*>(o);
    if (!state || state->players.size() > static_cast<size_t>(kSeats))
        return;
    for (TALA_UserLayout* seat : m_vUserLayouts) {
        seat->clearUserLayout();
        seat->removeFromParent(true);
    }
    m_vUserLayouts.clear();
    resetValue();
    // Set after the reset and before processChauRia, which looks at the last discard just when
    // this flag is on.
    m_bReconnected = true;
    m_bPlaying = true;
    m_pState = Retained<TALA_UserData>(state);
    m_bWatching = state->isWatching;
    showNewConfig(state->bet, state->turnSeconds, state->isLocked);
    m_bHasJackpot = state->hasJackpot;
    m_iJackpotMultiplier = state->jackpotMultiplier;
    showJackpot(state->hasJackpot, jackpotValue(state->jackpotMultiplier));
    m_vPlayers = state->players;
    // An id change may have been announced before this record, which can still carry the old id.
    // With old 12 and new 40, both the own id and the entry 12 become 40, so playerById(ownId())
    // finds the player.
    if (ownId() == m_iOldSfsId && m_iNewSfsId > 0)
        GVariables::m_iSfsId = m_iNewSfsId;
    for (TALA_PlayerData* p : m_vPlayers)
        if (m_iOldSfsId > 0 && p->sfsId == m_iOldSfsId)
            p->sfsId = m_iNewSfsId;
    // the record names the own entry: after a new id that is who we are now
    if (state->selfSfsId > 0 && state->selfSfsId != ownId() && playerById(state->selfSfsId)) {
        GVariables::m_iSfsId = state->selfSfsId;
        GVariables::selfInfo->serverUserId = state->selfSfsId;
    }
    // Someone without an entry at the table gets no hand, and ids that are no cards are skipped.
    if (playerById(ownId()))
        for (int32_t id : state->ownCards)
            if (TALA_CardFace::isCard(id))
                m_vHandIds.push_back(static_cast<int16_t>(id));
    displayListPlayer();
    processChauRia();
    // Follows processChauRia because that fills m_vMyEatenIds, which the sort uses and s_giveCards
    // needs to mark and lock the eaten cards.
    smartSort();
    // The phases don't match the button states: 1 offers the draw (2), 2 the discard (4), 3 the
    // draw or eating (3). Any other phase leaves just the sort button.
    switch (state->turnPhase) {
    case 1: showButtonWithState(2); break;
    case 2: showButtonWithState(4); break;
    case 3: showButtonWithState(3); break;
    default: showButtonWithState(1); break;
    }
}

void TALA_GameScene::processChauRia()
{
    if (!m_pState)
        return;
    TALA_UserData& s = *m_pState;
    m_iDeckCount = s.deckCount;
    showCountNoc();
    showTimeLine(s.turnSfsId);

    CardList allEaten, allHit;
    for (TALA_PlayerData* p : m_vPlayers) {
        const int v = p->position;
        // Counts the player's valid cards, so a skipped id leaves no gap in the row of slots.
        size_t k = 0;
        for (int32_t id32 : p->eatenCards) {
            if (!TALA_CardFace::isCard(id32))
                continue;
            const auto id = static_cast<int16_t>(id32);
            // Collected before the view test: cards eaten by an undrawn player must also leave the
            // discard pool below.
            allEaten.push_back(id);
            if (v < 0)
                continue;
            m_vEatenIds[static_cast<size_t>(v)].push_back(id);
            // The own eaten cards get no node here; s_giveCards draws them in the hand with a
            // glow.
            if (isMe(p->sfsId) && !m_bWatching) {
                m_vMyEatenIds.push_back(id);
            } else {
                TALA_Card* card = makeCard(id, 0.35f);
                card->setPosition(meldSlot(v, k));
                card->home = card->getPosition();
                m_pEffectLayer->addChild(card, static_cast<int>(k) + 1);
                m_vEatenCards[static_cast<size_t>(v)].push_back(card);
            }
            ++k;
        }
    }
    for (TALA_PlayerData* p : m_vPlayers)
        for (int32_t id32 : p->discards) {
            if (!TALA_CardFace::isCard(id32))
                continue;
            allHit.push_back(static_cast<int16_t>(id32));
            // Whoever has the last discard among his discards is noted as the one who threw it.
            if (m_bReconnected && id32 == s.lastDiscard)
                m_iLastHitterId = p->sfsId;
        }
    TALA_CardHelp::showList(allEaten, "ALL CARD EAT");
    TALA_CardHelp::showList(allHit, "ALL CARD HIT BEFORE");
    // An eaten card lies with the player who took it, so one copy leaves the pool: 5, 9, 12 with 9
    // eaten leaves 5, 12.
    for (int16_t id : allEaten) removeFirst(allHit, id);
    if (m_bReconnected && TALA_CardFace::isCard(s.lastDiscard)) {
        // Moved to the end so that it is dealt last and lies on top of its pile: 5, 9, 12 with
        // last discard 9 becomes 5, 12, 9.
        removeFirst(allHit, s.lastDiscard);
        allHit.push_back(s.lastDiscard);
    }
    TALA_CardHelp::showList(allHit, "ALL CARD HIT");

    // The server sends the discards pooled; they are dealt back round the
    // table from the first player's seat, as the table has always done.
    const int n = static_cast<int>(m_vPlayers.size());
    // Also protects the modulo below from a table without players.
    if (n <= 0 || n > kSeats)
        return;
    // A first player without a view counts as view 0.
    int start = std::max(getPosById(s.firstSfsId), 0);
    // Two players sit at views 0 and 2, but the modulo gives 0 and 1, so 2 is folded to 1 here and
    // unfolded in the loop. Starting at view 2, the cards go to views 2, 0, 2, 0.
    if (n == 2 && start == 2)
        start = 1;
    for (size_t k = 0; k < allHit.size(); ++k) {
        int v = (start + static_cast<int>(k)) % n;
        if (n == 2 && v == 1)
            v = 2;
        if (v < 0 || v >= kSeats)
            continue;
        auto& pile = m_vDiscardPiles[static_cast<size_t>(v)];
        TALA_Card* card = makeCard(allHit[k], 0.45f);
        // The slot takes the pile size before the push, the z order the size after it: the first
        // card uses slot 0 and size 1.
        card->setPosition(discardSlot(v, pile.size()));
        card->home = card->getPosition();
        pile.push_back(card);
        m_pEffectLayer->addChild(card, pileZ(v, pile.size()));
    }
}

void TALA_GameScene::onNewConfig(CountedObject* o)
{
    auto* config = dynamic_cast<TALA_ConfigData*>(o);
    if (!config)
        return;
    m_bHasJackpot = config->hasJackpot;
    showJackpot(config->hasJackpot, 0);
    showNewConfig(config->bet, config->turnSeconds, config->isLocked);
}

void TALA_GameScene::onMinMax(CountedObject* o)
{
    if (auto* d = dynamic_cast<TALA_MinMaxData*>(o)) {
        m_dMinBet = d->minBet;
        m_dMaxBet = d->maxBet;
        m_bKnownBounds = true;
    }
}

void TALA_GameScene::onNewSfsId(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_NewSfsIdData*>(o);
    if (!d)
        return;
    const int32_t from = d->oldSfsId, to = d->newSfsId;
    // Both ids are kept, as onReconnect may still receive a record with the old one and has to
    // translate it.
    m_iOldSfsId = from;
    m_iNewSfsId = to;
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->sfsId == from) p->sfsId = to;
    for (TALA_UserLayout* seat : m_vUserLayouts)
        if (seat->getPlayerId() == from) seat->setPlayerId(to);
    auto remap = [&](int32_t& id) {
        if (id == from) id = to;
    };
    remap(m_iLastHitterId);
    remap(m_iFirstPlayerId);
    remap(m_iDragSfsId);
    // The stored record is patched too, since processChauRia takes the turn and the first player
    // from it.
    if (m_pState) {
        remap(m_pState->selfSfsId);
        remap(m_pState->turnSfsId);
        remap(m_pState->firstSfsId);
        remap(m_pState->starterSfsId);
    }
    // at once: every "is it me" test of the hand depends on it
    if (GVariables::m_iSfsId == from) {
        GVariables::m_iSfsId = to;
        GVariables::selfInfo->serverUserId = to;
    }
}

// Exchanges just the seat numbers; displayListPlayer then works out views and ownership again, as
// seat 0 may have changed hands. An unknown id, or the same player twice, is ignored.
void TALA_GameScene::onChangePos(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_ChangePosData*>(o);
    if (!d)
        return;
    TALA_PlayerData* a = playerById(d->sfsIdA);
    TALA_PlayerData* b = playerById(d->sfsIdB);
    if (!a || !b || a == b)
        return;
    std::swap(a->seat, b->seat);
    displayListPlayer();
}

void TALA_GameScene::onStartDragPlayer(int32_t sfsId) { m_iDragSfsId = sfsId; }

void TALA_GameScene::onEndDragPlayer(const Point2& position)
{
    if (m_vUserLayouts.empty())
        return;
    // one request for the nearest seat under the drop, never the dragged one
    TALA_UserLayout* best = nullptr;
    float bestDistance = 0;
    for (TALA_UserLayout* seat : m_vUserLayouts) {
        const int32_t id = seat->getPlayerId();
        // The own seat is no target, so the owner can't be moved off seat 0 by his own drag.
        if (id == m_iDragSfsId || id == ownId() || !seat->checkDrag(position))
            continue;
        const Point2 c = seat->getPosition() - position;
        // Squared distances are enough to compare: offsets (3, 4) and (6, 0) give 25 and 36, so
        // the first is nearer.
        const float distance = c.x * c.x + c.y * c.y;
        if (!best || distance < bestDistance) {
            best = seat;
            bestDistance = distance;
        }
    }
    // Nothing moves yet: the seats are swapped in onChangePos when the server's record arrives. A
    // drop away from the other seats sends nothing.
    if (best)
        TALA_SFSRequest().tala_Request_ChangePos(m_iDragSfsId, best->getPlayerId());
}
