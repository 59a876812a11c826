/*
 * Draws the player's own hand from a list of card ids and turns touches and button taps into
 * requests. m_vHandIds is the source: s_giveCards discards the card nodes and builds new ones from
 * it, so a change edits the ids first and redraws afterwards. A touch passes through began, moved
 * and ended, which share m_iSelectedId; normally it raises a card, in lay-down mode it drags one
 * between the two preview groups and the hand. The move buttons send a request and change no cards
 * themselves, while m_iAwaitingMoves holds back repeats.
 */
#include "games/tala/TALA_GameScene.h"

#include <algorithm>

#include "core/ResourceManager.h"
#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_CardFace.h"
#include "games/tala/TALA_CardHelp.h"
#include "games/tala/TALA_GameSceneCommon.h"
#include "games/tala/TALA_SFSRequest.h"
#include "games/tala/TALA_UserLayout.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/input/TouchListener.h"
#include "platform/media/SkeletonAnimation.h"
#include "platform/view/PushButton.h"

using namespace platform;
using namespace tala_scene;

// The own hand: cards, selection and touch, the lay-down preview moves, the buttons.

// --- cards and the hand

TALA_Card* TALA_GameScene::makeCard(int16_t id, float scale)
{
    TALA_Card* card = TALA_Card::create(TALA_CardFace::normalize(id));
    card->setScale(scale);
    return card;
}

TALA_Card* TALA_GameScene::cardGlow(TALA_Card* card)
{
    SkeletonData* data = ResourceManager::m_aSkeletonRendererCache[3].get();
    // Without the cached skeleton the card is returned plain, so a caller still gets a usable
    // card.
    if (!data)
        return card;
    SkeletonAnimation* glow = SkeletonAnimation::createWithData(data);
    glow->setMix("cardglow", "cardglow", 2);
    glow->setAnimation(0, "cardglow", true);
    glow->setPosition(m_fCardW * 0.5f, m_fCardH * 0.95f * 0.5f);
    card->addChild(glow);
    return card;
}

void TALA_GameScene::showButtonWithState(int state)
{
    for (PushButton* b : m_vButtons) b->setVisible(false);
    // Stored before the early return, so the state is remembered even when no button is shown;
    // keptHand reads it to bring the buttons back after a redraw of the table.
    m_iButtonState = state;
    if (state <= 0 || m_bWatching)
        return;
    m_vButtons[kSort]->setVisible(true);
    switch (state) {
    case 2: m_vButtons[kDraw]->setVisible(true); break;
    case 3:
        m_vButtons[kDraw]->setVisible(true);
        m_vButtons[kEat]->setVisible(true);
        break;
    case 4:
        m_vButtons[kDiscard]->setVisible(true);
        // The button shows at once but stays disabled until a card is picked; onCardTouchEnded
        // enables it and releaseSelection disables it again.
        m_vButtons[kDiscard]->setEnabled(selectedCard() != nullptr);
        m_bCanSelect = true;
        break;
    case 5: m_vButtons[kLayDown]->setVisible(true); break;
    case 6:
        m_vButtons[kDiscard]->setVisible(true);
        m_vButtons[kDiscard]->setEnabled(selectedCard() != nullptr);
        m_vButtons[kSend]->setVisible(true);
        m_bCanSelect = true;   // sending and the discard both need a picked card (tái too)
        break;
    default: break;
    }
}

void TALA_GameScene::showTimeLine(int32_t sfsId)
{
    // The old timer goes from every seat first, so two seats don't count down together. An id
    // below 1 therefore just clears the timer.
    for (TALA_UserLayout* seat : m_vUserLayouts) seat->removeChildByName(TALA_UserLayout::kTimerName);
    if (sfsId < 1)
        return;
    float t = static_cast<float>(m_iTurnTime);
    // With m_bDoubleTime a turn time of 20 runs as 40; m_iTurnTime itself stays unchanged.
    if (m_bDoubleTime)
        t *= 2;
    if (TALA_UserLayout* seat = seatOf(sfsId))
        seat->showProgressTime(t);
}

void TALA_GameScene::smartSort()
{
    if (!m_vHandIds.empty())
        m_vHandIds = TALA_CardHelp::smartSort(m_vHandIds, m_vMyEatenIds);
    // Runs for an empty hand too, since s_giveCards is what removes the card nodes left from
    // before.
    s_giveCards();
}

void TALA_GameScene::s_giveCards()
{
    for (TALA_Card* card : m_vHandCards) card->removeFromParent(true);
    m_vHandCards.clear();
    // The picked card's node may be among those just removed, so the selection and the discard
    // button are reset with them.
    m_iSelectedId = -1;
    m_vButtons[kDiscard]->setEnabled(false);
    if (m_vHandIds.empty())
        return;
    for (size_t i = 0; i < m_vHandIds.size(); ++i) {
        const int16_t id = m_vHandIds[i];
        TALA_Card* card = makeCard(id, 0.75f);
        card->setPosition(handSlot(i));
        card->home = card->getPosition();
        const bool eaten = std::find(m_vMyEatenIds.begin(), m_vMyEatenIds.end(), id) != m_vMyEatenIds.end();
        // onCardTouchBegan refuses cards that aren't selectable, so an eaten card can't be
        // discarded, sent or dragged by touch.
        card->selectable = !eaten;
        if (eaten)
            cardGlow(card);
        m_pEffectLayer->addChild(card, static_cast<int>(i) + 7);
        m_vHandCards.push_back(card);
    }
    addListCardsTouchHandler();
}

void TALA_GameScene::eraseCardInHand(int16_t id)
{
    removeFirst(m_vHandIds, id);
    smartSort();
}

void TALA_GameScene::reorderListCard()
{
    for (size_t i = 0; i < m_vHandCards.size(); ++i) m_vHandCards[i]->setZOrder(static_cast<int>(i));
}

void TALA_GameScene::addListCardsTouchHandler()
{
    for (TALA_Card* card : m_vHandCards) addNodeTouchHandler(card);
}

void TALA_GameScene::addNodeTouchHandler(TALA_Card* card)
{
    InputRouter& input = ScreenHost::instance().input();
    // A card that gets its handler twice would otherwise answer one touch twice.
    input.removeListenersOf(card);
    TouchListener* listener = TouchListener::create(true);
    listener->setOnBegan([this, card](const Touch& t) { return onCardTouchBegan(card, t); });
    listener->setOnMoved([this, card](const Touch& t) { onCardTouchMoved(card, t); });
    listener->setOnEnded([this, card](const Touch& t) { onCardTouchEnded(card, t); });
    input.addListener(listener, card);
}

// The numbers match the list order in moveInPreview: 1 and 2 are the preview groups, 3 is the
// hand, -1 is outside. Where areas overlap, the first test wins.
int TALA_GameScene::areaAt(const Point2& p) const
{
    if (m_rcAreaLeft.contains(p)) return 1;
    if (m_rcAreaRight.contains(p)) return 2;
    if (m_rcAreaHand.contains(p)) return 3;
    return -1;
}

// Searches by id instead of keeping a pointer, because s_giveCards replaces the nodes. Both the
// hand and the preview cards are searched, since a drag can start in either.
TALA_Card* TALA_GameScene::selectedCard() const
{
    if (m_iSelectedId < 0)
        return nullptr;
    for (TALA_Card* card : m_vHandCards)
        if (card->id == m_iSelectedId)
            return card;
    for (const auto& preview : m_vPreviewCards)
        for (TALA_Card* card : preview)
            if (card->id == m_iSelectedId)
                return card;
    return nullptr;
}

void TALA_GameScene::releaseSelection()
{
    if (TALA_Card* card = selectedCard()) {
        card->setPosition(card->home);
        card->setName("");
    }
    m_iSelectedId = -1;
    m_bCardPicked = false;
    m_vButtons[kDiscard]->setEnabled(false);
}

bool TALA_GameScene::onCardTouchBegan(TALA_Card* card, const Touch& touch)
{
    if (!card->containsTouchLocation(touch) || !(m_bCanSelect || m_bLayDownMode) || !card->selectable)
        return false;
    // After this release selectedCard() is null, so onCardTouchEnded returns at once and the card
    // stays down.
    if (selectedCard() == card) {
        releaseSelection();   // a second touch lowers it again
        return true;
    }
    releaseSelection();
    m_iSelectedId = static_cast<int16_t>(card->id);
    card->setName("selectedCard");
    m_bCardPicked = true;
    if (m_bLayDownMode) {
        // The dragged card is lifted above its neighbours; the old order is kept for a drop that
        // leads nowhere.
        card->savedZOrder = card->getZOrder();
        card->setZOrder(100);
        m_iTouchStartArea = areaAt(touch.location);
    }
    return true;
}

void TALA_GameScene::onCardTouchMoved(TALA_Card* card, const Touch& touch)
{
    if (!m_bLayDownMode || !m_bCardPicked || card != selectedCard())
        return;
    // The touch is in world coordinates, while a node's position is relative to its parent.
    card->setPosition(card->getParent()->convertToNodeSpace(touch.location));
    m_iTouchArea = areaAt(touch.location);
}

void TALA_GameScene::onCardTouchEnded(TALA_Card* card, const Touch&)
{
    if (card != selectedCard())
        return;
    if (!m_bLayDownMode) {
        // Measured from home, not from the current position, so repeated touches can't make the
        // card climb.
        card->setPosition(card->home.x, card->home.y + 15);
        m_vButtons[kDiscard]->setEnabled(true);
        reorderListCard();
        return;
    }
    const int from = m_iTouchStartArea, to = m_iTouchArea;
    // The id is copied and the selection cleared before moveInPreview, which rebuilds the hand;
    // the card pointer must not be used after that call.
    const auto id = static_cast<int16_t>(card->id);
    m_iSelectedId = -1;
    m_bCardPicked = false;
    // With the target back at -1, a following tap without a drag finds no area and the card
    // returns home.
    m_iTouchStartArea = m_iTouchArea = -1;
    card->setName("");
    if (from == to || to < 1 || from < 1) {
        card->setZOrder(card->savedZOrder);
        card->setPosition(card->home);
    } else {
        moveInPreview(id, to);
    }
    reorderListCard();
}

bool TALA_GameScene::moveInPreview(int16_t id, int toArea)
{
    if (!m_bLayDownMode || toArea < 1 || toArea > 3)
        return false;
    // Area n is entry n - 1, so toArea 3 reaches lists[2], the hand. The id leaves one list and is
    // appended to the other before both are redrawn; an id in none of them changes nothing.
    CardList* lists[3] = {&m_vPreviewGroups[0], &m_vPreviewGroups[1], &m_vHandIds};
    CardList* from = nullptr;
    for (CardList* list : lists)
        if (std::find(list->begin(), list->end(), id) != list->end())
            from = list;
    CardList* to = lists[toArea - 1];
    if (!from || from == to)
        return false;
    removeFirst(*from, id);
    to->push_back(id);
    showBaiHa();
    s_giveCards();
    return true;
}

// Plays a touch at the card's centre through the same handlers a finger uses. It returns false for
// a card that was already raised, since the second touch lowers it, and also in lay-down mode,
// where the end of the touch clears the selection.
bool TALA_GameScene::selectCard(int16_t id)
{
    for (TALA_Card* card : m_vHandCards)
        if (card->id == id) {
            Touch touch;
            touch.location = touch.start = touch.previous = card->getWorldCenter();
            if (!onCardTouchBegan(card, touch))
                return false;
            onCardTouchEnded(card, touch);
            return selectedCard() == card;
        }
    return false;
}

// --- buttons

void TALA_GameScene::btnSortCardsClick() { smartSort(); }

bool TALA_GameScene::beginMove(int button)
{
    // One bit per button: index 3 gives mask 8. A waiting draw therefore doesn't block a discard.
    const int bit = 1 << button;
    if (m_iAwaitingMoves & bit)
        return false;   // a second tap before the answer would send the move again
    m_iAwaitingMoves |= bit;
    return true;
}

void TALA_GameScene::btnGetCardClick()
{
    if (beginMove(kDraw))
        TALA_SFSRequest().tala_Request_GetCard();
}

void TALA_GameScene::btnHitCardClick()
{
    // The card is checked before beginMove; otherwise a tap with nothing picked would set the bit
    // and hold back the real discard.
    if (const TALA_Card* card = selectedCard())
        if (beginMove(kDiscard))
            TALA_SFSRequest().tala_Request_HitCard(static_cast<int16_t>(card->id));
}

void TALA_GameScene::btnEatCardClick()
{
    if (beginMove(kEat))
        TALA_SFSRequest().tala_Request_EatCard();
}

void TALA_GameScene::btnUClick()
{
    if (beginMove(kU))
        TALA_SFSRequest().tala_Request_U();
}

void TALA_GameScene::btnSendCardClick()
{
    const TALA_Card* picked = selectedCard();
    if (!picked)
        return;
    const auto card = static_cast<int16_t>(picked->id);
    for (int view = 0; view < 4; ++view) {
        const auto& melds = m_vLaidMelds[static_cast<size_t>(view)];
        for (size_t i = 0; i < melds.size(); ++i) {
            const CardList& m = melds[i];
            const size_t n = m.size();
            if (n < 2)
                continue;
            // The picked card is tried with the two cards at either end. A meld a, b, c, d gives
            // {a, b, card} and {d, c, card}.
            const CardList front{m[0], m[1], card}, back{m[n - 1], m[n - 2], card};
            if (TALA_CardHelp::checkPhomNgang(front) || TALA_CardHelp::checkPhomNgang(back) ||
                TALA_CardHelp::checkPhomDoc(front) || TALA_CardHelp::checkPhomDoc(back)) {
                // Melds are numbered from 1 in the request. The first fit ends the search, even
                // when beginMove refuses.
                if (beginMove(kSend))
                    TALA_SFSRequest().tala_Request_GuiBai(getSfsIdWithPos(view), card, static_cast<int16_t>(i + 1));
                return;
            }
        }
    }
}

void TALA_GameScene::btnHaBaiClick()
{
    // The groups go out as one flat list with -1 between them: {5, 6, 7}, an empty group and {20,
    // 21, 22} become 5, 6, 7, -1, 20, 21, 22.
    CardList list;
    for (const CardList* group : {&m_vPreviewGroups[0], &m_vPreviewGroups[1], &m_vPreviewFixed}) {
        if (group->empty())
            continue;   // an empty group would send an empty meld
        if (!list.empty())
            list.push_back(-1);
        list.insert(list.end(), group->begin(), group->end());
    }
    if (!list.empty() && beginMove(kLayDown))
        TALA_SFSRequest().tala_Request_HaBai(list);
}
