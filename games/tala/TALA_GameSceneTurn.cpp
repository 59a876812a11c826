/*
 * Applies the server's turn notifications to the table scene: a handler checks its record by cast,
 * updates the lists of card ids, then moves or rebuilds the card nodes to match. Piles, eaten
 * cards and laid melds are kept per view 0..3, and a negative view means the player has no place
 * on screen. A deal fills the hand and schedules its own finish; draws, discards and eats then
 * move cards between hand, piles and eaten lists. A lay-down prompt opens a preview, onHaPhom
 * turns the confirmed melds into laid ones, and onGuiBai extends those.
 */
#include "games/tala/TALA_GameScene.h"

#include <algorithm>

#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_CardFace.h"
#include "games/tala/TALA_CardHelp.h"
#include "games/tala/TALA_EatCardData.h"
#include "games/tala/TALA_GameSceneCommon.h"
#include "games/tala/TALA_GetCardData.h"
#include "games/tala/TALA_GuiBaiData.h"
#include "games/tala/TALA_HaBaiData.h"
#include "games/tala/TALA_HitCardData.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_SendCardList.h"
#include "games/tala/TALA_UserLayout.h"
#include "platform/media/SkeletonAnimation.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"

using namespace platform;
using namespace tala_scene;

// The turn notifications: deal, draw, discard, eat, lay down, send and Ù.

// --- turn rules

std::vector<TALA_GameScene::CardList> TALA_GameScene::splitMelds(const CardList& cards)
{
    // One group is open from the start and a -1 opens the next; ids that are not cards are
    // dropped. An empty group still uses one of the three places: A, -1, -1, B, -1, C makes the
    // groups A, empty, B and C, so A and B come out and C is left off.
    std::vector<CardList> melds(1);
    for (int16_t id : cards) {
        if (id == -1)
            melds.emplace_back();
        else if (TALA_CardFace::isCard(id))
            melds.back().push_back(id);
    }
    std::vector<CardList> out;
    for (size_t i = 0; i < melds.size() && i < 3; ++i)   // cards after a third separator mean nothing
        if (!melds[i].empty())
            out.push_back(melds[i]);
    return out;
}

// Names the pile that may be owed a card after an eat, and the piles that may give one, in order
// of preference. With three or four players the target is the view before the eater's, wrapping
// round: eater 1 of four gives target 0 and sources 1, 2, 3, while eater 0 gives target 3. Two
// players use views 0 and 2, so the target is the other one.
TALA_GameScene::Rebalance TALA_GameScene::rebalanceFor(int players, int eaterView)
{
    switch (players) {
    case 2:
        if (eaterView == 0) return {2, {0}};
        if (eaterView == 2) return {0, {2}};
        return {};
    case 3:
        if (eaterView < 0 || eaterView > 2) return {};
        return {(eaterView + 2) % 3, {eaterView, (eaterView + 1) % 3}};
    case 4:
        if (eaterView < 0 || eaterView > 3) return {};
        return {(eaterView + 3) % 4, {eaterView, (eaterView + 1) % 4, (eaterView + 2) % 4}};
    default:
        return {};
    }
}

// Nine fewer cards remain for each added player, and a count outside 2..4 gives 0. onGetCard
// counts down from this number.
int TALA_GameScene::deckAfterDeal(int players)
{
    switch (players) {
    case 2: return 33;
    case 3: return 24;
    case 4: return 15;
    default: return 0;
    }
}

// cardsOnTable must still include the card being eaten. With four players 11 cards give "an.png"
// and 12 give "spr_an_chot.png"; a player count other than 2 or 3 uses the limit of 11.
const char* TALA_GameScene::eatPicture(int players, int cardsOnTable)
{
    const int last = players == 2 ? 5 : players == 3 ? 8 : 11;   // past this, the round's last discard
    return cardsOnTable > last ? "spr_an_chot.png" : "an.png";
}

// --- turn notifications

void TALA_GameScene::onSendCardList(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_SendCardList*>(o);
    if (!d)
        return;
    SoundManager::playSound("start");
    m_pStartButton->setVisible(false);
    // A deal is a whole new hand; when no table state came since the last one,
    // its hand, piles, melds, preview and selection go here.
    if (m_bPlaying)
        resetHand();
    m_bPlaying = true;
    // Cleared so that onFinishDealingCards can tell whether a draw, discard or eat arrived while
    // the cards were still flying.
    m_bTurnSinceDeal = false;
    // A watcher, or a user who is not among the players, gets no hand ids.
    if (!m_bWatching && playerById(ownId()))
        for (int16_t id : d->cards)
            if (TALA_CardFace::isCard(id))
                m_vHandIds.push_back(id);
    m_iFirstPlayerId = d->firstSfsId;
    if (m_bOwner) {
        for (PushButton* invite : m_vInviteButtons) invite->setVisible(false);
        for (TALA_UserLayout* seat : m_vUserLayouts) {
            seat->getKickButton()->setVisible(false);
            seat->getDragButton()->setTouchEnabled(false);
        }
    }
    const Extent2 v = visible();
    const Point2 centre{v.width / 2, v.height / 2};
    double finishAt = 0;
    // The larger of the two counts also sets how many backs fly to the other seats, so they still
    // fly for a watcher whose own hand is empty.
    const size_t count = std::max<size_t>(m_vHandIds.size(), d->cards.size());
    for (TALA_PlayerData* p : m_vPlayers) {
        const int view = p->position;
        if (view < 0)
            continue;
        const bool own = isMe(p->sfsId) && !m_bWatching;
        for (size_t i = 0; i < count; ++i) {
            if (own && i >= m_vHandIds.size())
                break;
            TALA_Card* card = makeCard(own ? m_vHandIds[i] : int16_t{-1}, 0.25f);
            card->setVisible(false);
            card->setPosition(centre);
            const Point2 target = own ? handSlot(i) : getPositionWithPos(view);
            card->home = target;
            m_pEffectLayer->addChild(card, static_cast<int>(i) + 7);
            const double fi = static_cast<double>(i);
            if (own) {
                card->selectable = true;
                m_vHandCards.push_back(card);
                card->runMotion(Sequence::create(
                    {DelayMotion::create(fi * 0.1), InstantMotion::show(),
                     Parallel::create({MoveMotion::to(0.2, target),
                                       Sequence::create({DelayMotion::create(0.1), ScaleMotion::to(0.2, 0.75f)})})}));
            } else {
                // Cards dealt to others are only for show: they fade on the way and remove
                // themselves, so no list may keep a pointer to them.
                card->runMotion(Sequence::create({DelayMotion::create(view * 0.01 + fi * 0.05), InstantMotion::show(),
                                                  Parallel::create({MoveMotion::to(0.2, target), FadeMotion::out(0.2)}),
                                                  InstantMotion::removeSelf()}));
            }
            // Keeps the largest delay over all seats and cards. For ten cards view 0 gives 9 * 0.1
            // = 0.9 s and view 3 gives 0.09 + 0.9 = 0.99 s, so with both seated the finish waits
            // 0.99 s.
            finishAt = std::max(finishAt, view * 0.03 + fi * 0.1);
        }
    }
    // a watcher's deal has no own cards: the finish still runs
    runMotion(Sequence::create({DelayMotion::create(finishAt), call([this] { onFinishDealingCards(); })}));
    m_iDeckCount = deckAfterDeal(static_cast<int>(m_vPlayers.size()));
    showCountNoc();
}

// Runs once from the delay started by the deal. The touch handlers are attached before the early
// return, because the hand needs them even when a turn has already begun.
void TALA_GameScene::onFinishDealingCards()
{
    addListCardsTouchHandler();
    if (m_bTurnSinceDeal)
        return;   // a draw or discard came first: its buttons and timer stand
    showTimeLine(m_iFirstPlayerId);
    // The first player starts without a draw, so they get state 4, the one used after an own draw
    // or eat; the others get 1, as after an own discard.
    showButtonWithState(isMe(m_iFirstPlayerId) ? 4 : 1);
}

void TALA_GameScene::onGetCard(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_GetCardData*>(o);
    if (!d)
        return;
    m_bTurnSinceDeal = true;
    --m_iDeckCount;
    showCountNoc();
    // Only ever raised here: a record without the flag leaves an earlier true standing. It is set
    // before showTimeLine starts the new turn's timer.
    if (d->doubleTime)
        m_bDoubleTime = true;
    showTimeLine(d->sfsId);
    const bool own = isMe(d->sfsId) && !m_bWatching;
    if (own)
        m_iAwaitingMoves = 0;   // the server answered our move, or made it for us
    const int view = getPosById(d->sfsId);
    const Extent2 v = visible();
    if (own || view >= 0) {
        TALA_Card* card = makeCard(own ? d->card : int16_t{-1}, 0.25f);
        card->setVisible(false);
        card->setPosition(v.width / 2, v.height / 2);
        m_pEffectLayer->addChild(card, static_cast<int>(m_vHandIds.size()) + 7);
        if (own) {
            card->selectable = true;
            m_vHandCards.push_back(card);
            if (TALA_CardFace::isCard(d->card))
                m_vHandIds.push_back(d->card);
            // The card is already in the list, so its slot is the last index: a tenth card goes to
            // handSlot(9).
            card->home = handSlot(m_vHandCards.size() - 1);
            // Drawing gives up the offer to eat the last discard, so its glow goes.
            m_pEffectLayer->removeChildByTag(kTagEatGlow);
            card->runMotion(Sequence::create(
                {DelayMotion::create(0.03), InstantMotion::show(),
                 Parallel::create({MoveMotion::to(0.2, card->home),
                                   Sequence::create({DelayMotion::create(0.03), ScaleMotion::to(0.2, 0.75f)})})}));
        } else {
            card->home = getPositionWithPos(view);
            card->runMotion(Sequence::create({DelayMotion::create(0.03), InstantMotion::show(),
                                              Parallel::create({MoveMotion::to(0.2, card->home), FadeMotion::out(0.2)}),
                                              InstantMotion::removeSelf()}));
        }
    }
    if (own) {
        // Called again because the hand has just gained a card.
        addListCardsTouchHandler();
        showButtonWithState(m_bTai ? 6 : 4);
    }
}

void TALA_GameScene::onHitCard(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_HitCardData*>(o);
    if (!d)
        return;
    m_bTurnSinceDeal = true;
    // Remembered for onEatCard, which looks in this player's pile first.
    m_iLastHitterId = d->sfsId;
    if (d->doubleTime)
        m_bDoubleTime = true;
    // A nextSfsId that matches no player leaves the running timer and the buttons alone.
    if (playerById(d->nextSfsId)) {
        showTimeLine(d->nextSfsId);
        if (isMe(d->nextSfsId) && !m_bWatching)
            showButtonWithState(d->canEat ? 3 : 2);
    }
    m_pEffectLayer->removeChildByTag(kTagEatGlow);   // only the newest discard may be eaten
    const int view = getPosById(d->sfsId);
    Picture* glow = nullptr;
    TALA_Card* card = nullptr;
    if (view >= 0) {
        auto& pile = m_vDiscardPiles[static_cast<size_t>(view)];
        card = makeCard(d->card, 0.45f);
        pile.push_back(card);
        card->setPosition(getPositionWithPos(view));
        // The slot index and the layer both depend on the pile size after the push: the first card
        // of a pile gets slot 0 and pileZ(view, 1).
        card->home = discardSlot(view, pile.size() - 1);
        m_pEffectLayer->addChild(card, pileZ(view, pile.size()));
        if (d->canEat) {
            // The glow is created hidden and shown only once the flying card has landed, so it
            // does not light an empty slot. After an own discard it stays hidden.
            glow = Picture::create();
            glow->setPosition(card->home);
            glow->setVisible(false);
            // With no skeleton in the cache the glow node is still added, only empty, so the steps
            // below need no separate case.
            if (SkeletonData* data = ResourceManager::m_aSkeletonRendererCache[3].get()) {
                SkeletonAnimation* anim = SkeletonAnimation::createWithData(data);
                anim->setScale(0.35f);
                anim->setAnimation(0, "cardglow", true);
                glow->addChild(anim);
            }
            m_pEffectLayer->addChild(glow, 100, kTagEatGlow);
        }
    }
    if (isMe(d->sfsId) && !m_bWatching) {
        m_iAwaitingMoves = 0;
        // The selection is let go before the card leaves the hand. The card to erase comes from
        // the record and not from the selection, so a discard the server made for us is handled
        // the same way.
        releaseSelection();
        m_bCanSelect = false;
        showButtonWithState(1);
        m_bTai = false;
        eraseCardInHand(d->card);
        if (card)
            card->runMotion(Sequence::create({InstantMotion::show(), MoveMotion::to(0.2, card->home)}));
    } else if (card) {
        std::vector<Motion*> steps{InstantMotion::show(), MoveMotion::to(0.2, card->home)};
        if (glow) {
            // A new discard or an eat can remove the glow from the layer before the card lands.
            // The retained handle keeps the node alive until the callback has run.
            Retained<Picture> keep(glow);
            steps.push_back(call([keep] { keep->setVisible(true); }));
        }
        card->runMotion(Sequence::create(steps));
    }
}

void TALA_GameScene::onEatCard(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_EatCardData*>(o);
    if (!d)
        return;
    m_bTurnSinceDeal = true;
    const int n = static_cast<int>(m_vPlayers.size());
    // Counted before the card is lifted from its pile, since eatPicture's limits include it.
    int onTable = 0;
    for (const auto& pile : m_vDiscardPiles) onTable += static_cast<int>(pile.size());
    showSprite(d->sfsId, eatPicture(n, onTable));
    showTimeLine(d->sfsId);

    const int e = getPosById(d->sfsId);
    const bool own = isMe(d->sfsId) && !m_bWatching;
    if (own)
        m_iAwaitingMoves = 0;
    // the named card, from the last hitter's pile first, else from any pile
    TALA_Card* card = nullptr;
    int h = getPosById(m_iLastHitterId);
    // Searches from the newest card back, as the eaten card is normally the last one. On success
    // it sets card and shortens the pile; an invalid view or a missing id changes nothing and
    // returns false.
    auto takeFrom = [&](int view) {
        if (view < 0 || view > 3)
            return false;
        auto& pile = m_vDiscardPiles[static_cast<size_t>(view)];
        for (auto it = pile.rbegin(); it != pile.rend(); ++it)
            if ((*it)->id == d->card) {
                card = *it;
                // erase needs a forward iterator, and base() of a reverse iterator points one past
                // its element. In a pile of two with the match at rbegin(), it.base() is end(),
                // while std::next(it).base() is the second card.
                pile.erase(std::next(it).base());
                return true;
            }
        return false;
    };
    if (!takeFrom(h))
        for (int view = 0; view < 4 && !card; ++view) takeFrom(view);

    if (e >= 0) {
        m_vEatenIds[static_cast<size_t>(e)].push_back(d->card);
        if (card) {
            auto& eaten = m_vEatenCards[static_cast<size_t>(e)];
            eaten.push_back(card);
            const Extent2 v = visible();
            // The own eaten card drops below the screen and hides, because the hand shows it from
            // its id. The node stays in the eaten list until showPhomHa removes it.
            const Point2 target = own ? Point2{v.width / 2, -100} : meldSlot(e, eaten.size() - 1);
            card->setZOrder(static_cast<int>(eaten.size()));
            // The card may still be flying to its discard slot; without this the two moves would
            // pull it to different places.
            card->stopAllMotions();
            std::vector<Motion*> steps{Parallel::create({MoveMotion::to(0.2, target), ScaleMotion::to(0.2, 0.35f)})};
            if (own)
                steps.push_back(InstantMotion::hide());
            card->runMotion(Sequence::create(steps));
        }
    } else if (card) {
        // An eater without a view has nowhere to put the card, so the node leaves the table.
        card->removeFromParent(true);
    }
    if (own) {
        // the model now: a lay-down prompt may come before the card lands
        m_vHandIds.push_back(d->card);
        m_vMyEatenIds.push_back(d->card);
        smartSort();
        m_pEffectLayer->removeChildByTag(kTagEatGlow);
        showButtonWithState(4);
    }
    // Taking the card may leave the target pile short, so the first source that is strictly longer
    // gives one card. With four players, eater 1 and piles of 1, 1, 2, 2, view 1 is no longer than
    // view 0, so view 2 gives. The loop stops there, since the move changes the sizes it compares.
    if (e >= 0) {
        const Rebalance rb = rebalanceFor(n, e);
        if (rb.target >= 0)
            for (int s : rb.sources)
                if (m_vDiscardPiles[static_cast<size_t>(s)].size() > m_vDiscardPiles[static_cast<size_t>(rb.target)].size()) {
                    sanBaiProcess(s, rb.target);
                    break;
                }
    }
}

// Moves the newest card of one pile to the end of another, keeping the node and changing only its
// slot and layer. An empty source or a view outside 0..3 does nothing.
void TALA_GameScene::sanBaiProcess(int from, int to)
{
    if (from < 0 || from > 3 || to < 0 || to > 3)
        return;
    auto& source = m_vDiscardPiles[static_cast<size_t>(from)];
    auto& target = m_vDiscardPiles[static_cast<size_t>(to)];
    if (source.empty())
        return;
    TALA_Card* card = source.back();
    source.pop_back();
    // Taken before the push, so it is the index of the slot the card will fill.
    const size_t size = target.size();
    card->home = discardSlot(to, size);
    card->setZOrder((to == 1 || to == 2) ? static_cast<int>(size) + 1 : static_cast<int>(size) + 51);
    card->runMotion(MoveMotion::to(0.2, card->home));
    target.push_back(card);
}

// Removes the preview's nodes and clears the lists with them, because these hold plain pointers.
// It does not return the previewed ids to m_vHandIds; a caller that needs the full hand must take
// it from m_vHandBackup.
void TALA_GameScene::closeLayDown()
{
    m_pEffectLayer->removeChildByTag(kTagLayDown);
    for (auto& preview : m_vPreviewCards) {
        for (TALA_Card* c : preview) c->removeFromParent(true);
        preview.clear();
    }
    for (TALA_Card* c : m_vPreviewFixedCards) c->removeFromParent(true);
    m_vPreviewFixedCards.clear();
    m_bLayDownMode = false;
}

void TALA_GameScene::onHaBai(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_HaBaiData*>(o);
    if (!d)
        return;
    const bool own = isMe(d->sfsId) && !m_bWatching;
    if (d->isMom) {
        if (own)
            showButtonWithState(4);
        showSprite(d->sfsId, "spr_mom.png");
        return;
    }
    // Only the player concerned sees the proposal. The size includes separators, and fewer than
    // three entries cannot hold a meld.
    if (!own || d->cards.size() < 3)
        return;
    const std::vector<CardList> melds = splitMelds(d->cards);
    for (auto& g : m_vPreviewGroups) g.clear();
    m_vPreviewFixed.clear();
    if (melds.size() > 0) m_vPreviewGroups[0] = melds[0];
    if (melds.size() > 1) m_vPreviewGroups[1] = melds[1];
    if (melds.size() > 2) m_vPreviewFixed = melds[2];
    // Saved before openLayDown, because drawing the preview takes the proposed ids out of
    // m_vHandIds.
    m_vHandBackup = m_vHandIds;
    openLayDown();
}

void TALA_GameScene::openLayDown()
{
    // Clears an earlier preview first. This also resets m_bLayDownMode, so the flag must be raised
    // after it.
    closeLayDown();
    showButtonWithState(5);
    m_bLayDownMode = true;
    Picture* frame = Picture::create("TALA_Resource/boxphom.png");
    const Extent2 v = visible();
    frame->setPosition(v.width / 2, v.height / 2);
    frame->setScale(0.65f);
    // Layer 499 keeps the frame behind the preview cards, which start at 510.
    m_pEffectLayer->addChild(frame, 499, kTagLayDown);
    showBaiHa();
    // Comes after showBaiHa, once the previewed ids have left m_vHandIds.
    s_giveCards();
}

// Rebuilds the preview nodes from the three id groups, so it can be run again after the groups
// change.
void TALA_GameScene::showBaiHa()
{
    for (auto& preview : m_vPreviewCards) {
        for (TALA_Card* c : preview) c->removeFromParent(true);
        preview.clear();
    }
    for (TALA_Card* c : m_vPreviewFixedCards) c->removeFromParent(true);
    m_vPreviewFixedCards.clear();
    const Extent2 v = visible();
    const Point2 origins[3] = {twentieths(6.5f, 11), twentieths(10.9f, 11), twentieths(8.7f, 8.6f)};
    auto draw = [&](const CardList& group, const Point2& origin, bool movable, std::vector<TALA_Card*>& out) {
        const size_t n = group.size();
        // Three or more cards share a fixed width whatever their number. With a view 1000 wide and
        // cards 100 wide, five cards are (212.5 - 75) / 4, about 34.4 apart. Smaller groups use a
        // plain step, which also avoids dividing by zero for a single card.
        const float d = n < 3 ? m_fCardW * 0.75f : (v.width * 4.25f / 20 - m_fCardW * 0.75f) / static_cast<float>(n - 1);
        for (size_t i = 0; i < n; ++i) {
            const int16_t id = group[i];
            removeFirst(m_vHandIds, id);
            TALA_Card* card = makeCard(id, 0.75f);
            card->setPosition(origin.x + static_cast<float>(i) * d, origin.y);
            card->home = card->getPosition();
            card->setTag(kTagLayDown);
            const bool eaten = std::find(m_vMyEatenIds.begin(), m_vMyEatenIds.end(), id) != m_vMyEatenIds.end();
            // An eaten card glows but gets no touch handler, so it stays in the meld it was placed
            // in.
            if (eaten) {
                cardGlow(card);
            } else if (movable) {
                card->selectable = true;
                addNodeTouchHandler(card);
            }
            out.push_back(card);
            m_pEffectLayer->addChild(card, 510 + static_cast<int>(i));
        }
    };
    draw(m_vPreviewGroups[0], origins[0], true, m_vPreviewCards[0]);
    draw(m_vPreviewGroups[1], origins[1], true, m_vPreviewCards[1]);
    draw(m_vPreviewFixed, origins[2], false, m_vPreviewFixedCards);   // a third meld is laid as proposed
}

// Takes the melds as the server confirmed them, which may differ from what the preview showed.
void TALA_GameScene::onHaPhom(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_HaBaiData*>(o);
    if (!d)
        return;
    const bool own = isMe(d->sfsId) && !m_bWatching;
    if (own)
        m_iAwaitingMoves = 0;
    if (d->isMom) {
        if (own)
            showButtonWithState(4);
        else
            showSprite(d->sfsId, "spr_mom.png");
        return;
    }
    const std::vector<CardList> melds = splitMelds(d->cards);
    const int view = getPosById(d->sfsId);
    if (view >= 0) {
        auto& laid = m_vLaidMelds[static_cast<size_t>(view)];
        for (CardList meld : melds) {
            // A view holds at most three melds; further ones are not stored.
            if (laid.size() >= 3)
                break;
            TALA_CardHelp::sortByUpRank(meld);   // sorted on arrival: the send test looks at both ends
            laid.push_back(meld);
        }
    }
    if (own) {
        // the prompt's backup only while its preview is open; else the hand as it is
        CardList base = m_bLayDownMode ? m_vHandBackup : m_vHandIds;
        for (const CardList& meld : melds) base = TALA_CardHelp::eraseVectorFromVector(meld, base);
        closeLayDown();
        m_vHandBackup.clear();
        showButtonWithState(6);
        m_vHandIds = base;
    }
    if (view >= 0)
        showPhomHa(view);
    if (own)
        s_giveCards();
}

// Redraws all laid melds of one view from their ids, so it serves both a new meld and a card sent
// onto an old one.
void TALA_GameScene::showPhomHa(int view)
{
    if (view < 0 || view > 3)
        return;
    auto& drawn = m_vMeldCards[static_cast<size_t>(view)];
    for (TALA_Card* c : drawn) c->removeFromParent(true);
    drawn.clear();
    const auto& melds = m_vLaidMelds[static_cast<size_t>(view)];
    // These ids are kept after the redraw, so eaten cards still glow when a later send draws the
    // melds again.
    const auto& eaten = m_vEatenIds[static_cast<size_t>(view)];
    const float dx = m_fCardW * 0.35f * 0.65f;
    for (size_t i = 0; i < melds.size() && i < 3; ++i) {
        CardList meld = melds[i];
        TALA_CardHelp::sortByUpRank(meld);
        const Point2 slot = meldSlot(view, i);
        for (size_t j = 0; j < meld.size(); ++j) {
            TALA_Card* card = makeCard(meld[j], 0.35f);
            const float fj = static_cast<float>(j);
            const int fi = static_cast<int>(i), ij = static_cast<int>(j);
            int z;
            // Views 1 and 2 build leftwards and the others rightwards, and the layers make the
            // right-hand card cover its left neighbour in both. For the second meld's third card
            // (i = 1, j = 2) that is 20 - 2 = 18 here and 2 + 20 = 22 in the other branch.
            if (view == 1 || view == 2) {
                card->setPosition(slot.x - fj * dx, slot.y);
                z = 10 * fi + 10 - ij;
            } else {
                card->setPosition(slot.x + fj * dx, slot.y);
                z = ij + 10 * fi + 10;
            }
            if (std::find(eaten.begin(), eaten.end(), meld[j]) != eaten.end())
                cardGlow(card);
            m_pEffectLayer->addChild(card, z);
            drawn.push_back(card);
        }
    }
    // the eaten cards now lie in the melds
    for (TALA_Card* c : m_vEatenCards[static_cast<size_t>(view)]) c->removeFromParent(true);
    m_vEatenCards[static_cast<size_t>(view)].clear();
    if (view == 0 && !m_bWatching)
        m_vMyEatenIds.clear();
}

void TALA_GameScene::onGuiBai(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_GuiBaiData*>(o);
    if (!d)
        return;
    showSprite(d->sfsId, "spr_gui.png");
    const int f = getPosById(d->sfsId), t = getPosById(d->targetSfsId);
    // The server counts melds from 1, so 0 becomes -1 and is refused. The index is checked against
    // the melds stored here before it is used.
    const int k = d->meldNumber - 1;
    if (t >= 0 && k >= 0 && static_cast<size_t>(k) < m_vLaidMelds[static_cast<size_t>(t)].size() &&
        TALA_CardFace::isCard(d->card)) {
        CardList& meld = m_vLaidMelds[static_cast<size_t>(t)][static_cast<size_t>(k)];
        meld.push_back(d->card);
        TALA_CardHelp::sortByUpRank(meld);
        // The meld is redrawn with the card at once; the flying copy is only an effect, kept in no
        // list, and removes itself after 0.4 s.
        showPhomHa(t);
        if (f >= 0) {
            TALA_Card* flying = makeCard(d->card, 0.35f);
            flying->setPosition(getPositionWithPos(f));
            m_pEffectLayer->addChild(flying, 300);
            flying->runMotion(Sequence::create({MoveMotion::to(0.2, meldSlot(t, static_cast<size_t>(k))),
                                                DelayMotion::create(0.2), InstantMotion::removeSelf()}));
        }
    }
    // Outside the checks above: the own card leaves the hand even when its meld was not found.
    if (isMe(d->sfsId) && !m_bWatching) {
        m_iAwaitingMoves = 0;
        releaseSelection();
        eraseCardInHand(d->card);
    }
}

// The record is ignored, so the notification is taken as meant for this player unless they are
// watching.
void TALA_GameScene::onCanU(CountedObject*)
{
    if (!m_bWatching)
        m_vButtons[kU]->setVisible(true);
}
