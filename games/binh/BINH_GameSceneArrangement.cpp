/*
 * Lets the player reorder the thirteen own cards and submit them. The order in m_vCards[0] is the
 * shared state: taps, drags, the sort and the row swap change it, then verifyHand copies it to
 * m_vCardIds and refreshes labels and claims. A home and a rotation belong to a slot, so cards
 * that trade slots trade these too. Changes need m_bCanArrange, which lockArrangement clears
 * before a submission and onXepXong sets again when the server reopens the hand. Once onMauBinh
 * has set m_bDeclared, the hand can be neither reopened nor relabelled.
 */
#include "games/binh/BINH_GameScene.h"

#include <algorithm>
#include <cmath>

#include "core/GVariables.h"
#include "games/binh/BINH_BaoMauBinhLayer.h"
#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_CardHelper.h"
#include "games/binh/BINH_GameSceneCommon.h"
#include "games/binh/BINH_MauBinhData.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_UserLayout.h"
#include "games/binh/BINH_XepXongData.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchListener.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"

using namespace platform;
using namespace binh_scene;

// The own hand's arrangement: touches, swaps, sorting, the row labels, "Xếp xong" and
// "Xếp lại", the declaration and the time-out, and the server's answers to them.

namespace {

constexpr int kTagTypeHand = 11;
constexpr float kArrangingScale = 1.9f;  // the own panel while the rows are arranged
constexpr float kOwnCardScale = 0.5f;    // the own cards in that panel, as the deal leaves them
constexpr float kRowLabelGap = 4;

}  // namespace

// Slots 0 to 2 are the front row, 3 to 7 the middle and 8 to 12 the back. The two long rows share
// one fan, so slots 4 and 9 both turn -3 degrees, and mnuDoiChiClick relies on that. A slot
// outside the range lies straight.
float BINH_GameScene::slotRotation(int slot)
{
    static const float front[3] = {-3, 0, 3};
    static const float row[5] = {-9, -3, 0, 6, 9};
    if (slot < 0 || slot > 12)
        return 0;
    return slot < 3 ? front[slot] : row[(slot - 3) % 5];
}

const char* BINH_GameScene::handTypePicture(int type)
{
    switch (type) {
    case CardHand::HIGH_CARD: return "bao_mauthau.png";
    case CardHand::PAIR: return "bao_dach.png";
    case CardHand::TWO_PAIR: return "bao_thu.png";
    case CardHand::THREE_OF_A_KIND: return "bao_xam.png";
    case CardHand::STRAIGHT: return "bao_sanh.png";
    case CardHand::FLUSH: return "bao_thung.png";
    case CardHand::FULL_HOUSE: return "bao_culu.png";
    case CardHand::FOUR_OF_A_KIND: return "bao_tuquy.png";
    // As a row label a straight flush carries the flush picture, which setNameHand then shrinks to
    // 0.85.
    case CardHand::STRAIGHT_FLUSH:
    case CardHand::ROYAL_FLUSH: return "bao_thung.png";
    default: return "";
    }
}

// Differs from the row labels for the two straight flushes alone; an unknown type still gives the
// empty string.
const char* BINH_GameScene::resultTypePicture(int type)
{
    if (type == CardHand::STRAIGHT_FLUSH || type == CardHand::ROYAL_FLUSH)
        return "thungphasanh.png";
    return handTypePicture(type);
}

// Takes the code of an accepted declaration; 31 and 32 are also the codes verifyHand sends with
// its claims. A code without a case, such as 40, gets the default picture, so onMauBinh has a file
// name to create.
const char* BINH_GameScene::specialPicture(int code)
{
    switch (code) {
    case 31: return "3sanh.png";
    case 32: return "3thung.png";
    case 33: return "6doi.png";
    case 34: return "5doi1xam.png";
    case 35: return "donghoa.png";
    case 36: return "sanhrong.png";
    case 37: return "sanhrongdonghoa.png";
    case 38: return "nhatdiemden.png";
    case 39: return "nhatdiemhong.png";
    case 41: return "5doithong.png";
    default: return "baoLaoMauBinh_IOS.png";
    }
}

// Starts from no listeners, so a repeated call leaves one for each own card and no doubles. While
// m_bOwnHandKnown is false the old ones go and none are added.
void BINH_GameScene::addCardsTouchHandler()
{
    removeCardsTouchHandler();
    if (!m_bOwnHandKnown)
        return;
    for (const auto& held : m_vCards[0]) {
        BINH_Card* card = held.get();
        input().removeListenersOf(card);
        TouchListener* listener = TouchListener::create(true);
        // The callbacks hold a bare pointer to the scene, so each asks the watch before using it
        // and does nothing once the watch is dead.
        auto watch = m_token.watch();
        listener->setOnBegan([this, watch, card](const Touch& t) { return watch.alive() && onCardTouchBegan(card, t); });
        listener->setOnMoved([this, watch](const Touch& t) {
            if (watch.alive())
                onCardTouchMoved(t);
        });
        listener->setOnEnded([this, watch](const Touch& t) {
            if (watch.alive())
                onCardTouchEnded(t, false);
        });
        listener->setOnCancelled([this, watch](const Touch& t) {
            if (watch.alive())
                onCardTouchEnded(t, true);
        });
        input().addListener(listener, card);
        m_vCardListeners.push_back(listener);
    }
}

// Also ends a gesture half done: the selected card returns to its home and the flags clear, so a
// lock in the middle of a drag leaves no stale selection for the next arranging.
void BINH_GameScene::removeCardsTouchHandler()
{
    // The router tolerates removal from inside a listener's own call.
    for (const auto& listener : m_vCardListeners)
        input().removeListener(listener.get());
    m_vCardListeners.clear();
    if (m_pSelectedCard) {
        m_pSelectedCard->setPosition(m_pSelectedCard->home);
        m_pSelectedCard = nullptr;
    }
    m_pDropCard = nullptr;
    m_bTouching = m_bDragging = false;
}

// Serves two ways to swap. A first touch selects a card, which may then be dragged; if it was
// merely tapped it stays selected, and a touch on another card swaps the two, while a touch on the
// same card lets it go.
bool BINH_GameScene::onCardTouchBegan(BINH_Card* card, const Touch& touch)
{
    if (!m_bCanArrange || !card->isVisibleInTree() || !card->containsTouchLocation(touch))
        return false;
    const auto& hand = m_vCards[0];
    // A listener keeps the card it was made for, so one that is no longer in the hand is refused
    // here.
    if (std::none_of(hand.begin(), hand.end(), [card](const auto& c) { return c.get() == card; }))
        return false;
    if (!m_pSelectedCard) {
        m_pSelectedCard = card;
        card->setName("selectedCard");
        // Set for a new selection but not for the touch that completes a swap or lets a card go;
        // onCardTouchMoved ignores the finger without it.
        m_bTouching = true;
        m_ptTouchStart = touch.location;
    } else if (m_pSelectedCard.get() == card) {
        card->setPosition(card->home);
        m_pSelectedCard = nullptr;
    } else {
        Retained<BINH_Card> selected = m_pSelectedCard;
        m_pSelectedCard = nullptr;
        swapCard(selected.get(), card);
    }
    return true;
}

void BINH_GameScene::onCardTouchMoved(const Touch& touch)
{
    if (!m_pSelectedCard || !m_bTouching)
        return;
    ViewElement* panel = ownPanel();
    // Card positions are in the panel's own units, so the finger's path is divided by the panel's
    // scale: at 1.9, a move of 19 becomes 10. A missing panel or a zero scale counts as 1, which
    // avoids dividing by zero.
    const float scale = panel && panel->getScaleX() != 0 ? panel->getScaleX() : 1.0f;
    m_ptDragOffset = {(touch.location.x - m_ptTouchStart.x) / scale, (touch.location.y - m_ptTouchStart.y) / scale};
    const double length = std::hypot(m_ptDragOffset.x, m_ptDragOffset.y);
    // The length is truncated, so anything under 2 units still counts as a tap: 1.9 becomes 1 and
    // is ignored, 2.0 starts the drag.
    if (static_cast<int>(length) <= 1)
        return;
    m_bDragging = true;
    BINH_Card* selected = m_pSelectedCard.get();
    selected->setZOrder(40);
    selected->setPosition(selected->home.x + m_ptDragOffset.x, selected->home.y + m_ptDragOffset.y);
    m_pDropCard = nullptr;
    const auto& hand = m_vCards[0];
    // Runs from the last slot down because resetZOrders draws higher slots on top; where cards
    // overlap, the upper one becomes the drop target. The others go home, which also lowers the
    // previous target.
    for (int slot = static_cast<int>(hand.size()) - 1; slot >= 0; --slot) {
        BINH_Card* card = hand[slot].get();
        if (card == selected)
            continue;
        if (!m_pDropCard && card->containsTouchLocation(touch)) {
            card->setPosition(card->home.x, card->home.y + 10);
            m_pDropCard = card;
        } else {
            card->setPosition(card->home);
        }
    }
}

void BINH_GameScene::onCardTouchEnded(const Touch&, bool cancelled)
{
    if (m_pSelectedCard && (!m_pDropCard || cancelled)) {
        // A cancelled drag ends like one dropped on nothing.
        if (!m_bDragging && !cancelled) {
            // A plain tap leaves the card raised by 10 and still selected, waiting for the second
            // tap.
            m_pSelectedCard->setPosition(m_pSelectedCard->home.x, m_pSelectedCard->home.y + 10);
        } else {
            m_pSelectedCard->setPosition(m_pSelectedCard->home);
            m_pSelectedCard = nullptr;
            if (m_pDropCard)
                m_pDropCard->setPosition(m_pDropCard->home);
        }
        m_pDropCard = nullptr;
        resetZOrders();
    } else if (m_pSelectedCard && m_pDropCard) {
        Retained<BINH_Card> a = m_pSelectedCard, b = m_pDropCard;
        m_pSelectedCard = m_pDropCard = nullptr;
        swapCard(a.get(), b.get());
    }
    m_bDragging = false;
    m_bTouching = false;
}

void BINH_GameScene::resetZOrders()
{
    const auto& hand = m_vCards[0];
    for (size_t slot = 0; slot < hand.size(); ++slot)
        hand[slot]->setZOrder(static_cast<int>(slot));
}

// Trades the slots of two cards and lets them glide from wherever they are, including the spot
// where a drag was released. Nothing happens when arranging is closed, or when a card is null,
// paired with itself or not in the hand.
void BINH_GameScene::swapCard(BINH_Card* a, BINH_Card* b)
{
    if (!m_bCanArrange || !a || !b || a == b)
        return;
    auto& hand = m_vCards[0];
    auto ia = std::find_if(hand.begin(), hand.end(), [a](const auto& c) { return c.get() == a; });
    auto ib = std::find_if(hand.begin(), hand.end(), [b](const auto& c) { return c.get() == b; });
    if (ia == hand.end() || ib == hand.end())
        return;
    std::iter_swap(ia, ib);
    // Home and rotation must follow the exchange in the vector; otherwise the picture on the table
    // and the order sent to the server would disagree.
    std::swap(a->home, b->home);
    std::swap(a->rotation, b->rotation);
    for (BINH_Card* card : {a, b}) {
        card->stopAllMotions();
        card->runMotion(MoveMotion::to(0.1, card->home));
        card->runMotion(RotateMotion::to(0.1, card->rotation));
    }
    resetZOrders();
    verifyHand();
}

void BINH_GameScene::mnuDoiChiClick()
{
    if (!m_bCanArrange || !m_bSortReady || m_vCards[0].size() != 13)
        return;
    play("click");
    auto& hand = m_vCards[0];
    // Puts cards still in motion, raised or dragged squarely on their slots before the rows trade
    // places.
    for (const auto& card : hand) {
        card->stopAllMotions();
        card->setPosition(card->home);
        card->setRotation(card->rotation);
    }
    // Pairs slot 3 with 8, 4 with 9, up to 7 with 12. Both motions read the old homes, so the
    // homes are swapped last.
    for (int k = 3; k < 8; ++k) {
        BINH_Card* mid = hand[k].get();
        BINH_Card* back = hand[k + 5].get();
        std::swap(hand[k], hand[k + 5]);
        mid->runMotion(MoveMotion::to(0.1, back->home));
        back->runMotion(MoveMotion::to(0.1, mid->home));
        std::swap(mid->home, back->home);  // the two rows turn alike, column by column
    }
    resetZOrders();
    verifyHand();
}

void BINH_GameScene::mnuSapXepClick()
{
    if (!m_bCanArrange || m_vCards[0].size() != 13)
        return;
    play("click");
    // The mode goes round 1, 2, 3 and back to 1, advancing before the sort; from the initial 2,
    // the first press therefore sorts by hand.
    m_iSortMode = m_iSortMode == 1 ? 2 : m_iSortMode == 2 ? 3 : 1;
    auto& hand = m_vCards[0];
    std::vector<int> ids;
    for (const auto& card : hand)
        ids.push_back(card->id);
    if (m_iSortMode == 1)
        BINH_CardHelper::sortByUpRank(ids);
    else if (m_iSortMode == 2)
        BINH_CardHelper::sortBySuit(ids);
    else
        BINH_CardHelper::sortByHand(ids);

    // Each id takes a card not taken yet, so repeated ids still leave every card a slot.
    std::vector<Retained<BINH_Card>> sorted;
    std::vector<bool> used(hand.size(), false);
    for (int id : ids)
        for (size_t c = 0; c < hand.size(); ++c)
            if (!used[c] && hand[c]->id == id) {
                used[c] = true;
                sorted.push_back(hand[c]);
                break;
            }
    // Any card the sorted ids did not reach goes to the end, so the hand keeps exactly the
    // thirteen cards that the loop below indexes.
    for (size_t c = 0; c < hand.size(); ++c)
        if (!used[c])
            sorted.push_back(hand[c]);
    hand = std::move(sorted);
    for (int slot = 0; slot < 13; ++slot) {
        BINH_Card* card = hand[slot].get();
        card->stopAllMotions();
        // The card first settles on its old slot, ending any raise or unfinished motion, and only
        // then gets the new home and glides there.
        card->setPosition(card->home);
        card->setRotation(card->rotation);
        card->home = m_vDealPositions[0][slot];
        card->runMotion(MoveMotion::to(0.1, card->home));
        card->setZOrder(slot);
        card->rotation = slotRotation(slot);
        card->runMotion(RotateMotion::to(0.1, card->rotation));
    }
    verifyHand();
    // Holds back "Đổi chi" for half a second while the cards travel; sorting again is not held
    // back.
    m_bSortReady = false;
    later(0.5, [this] { m_bSortReady = true; });
}

// To be called after each change of order. It rebuilds m_vCardIds, which the declaration popup is
// given, even when the hand is locked; labels and claims come after the further checks.
void BINH_GameScene::verifyHand()
{
    const auto& hand = m_vCards[0];
    if (!m_bOwnHandKnown || hand.size() != 13)
        return;
    m_vCardIds.clear();
    for (const auto& card : hand)
        m_vCardIds.push_back(card->id);
    // Labels and claims belong to arranging: a submitted or declared hand shows neither, even
    // when the check was scheduled before the answer came.
    if (!m_bCanArrange || m_bDeclared)
        return;
    const int* ids = m_vCardIds.data();
    // The ids lie in slot order, so the rows begin at offsets 0, 3 and 8.
    setNameHand(BINH_CardHelper::getBinhHandType(ids, 3), BINH_CardHelper::getBinhHandType(ids + 3, 5),
                BINH_CardHelper::getBinhHandType(ids + 8, 5));
    if (GVariables::m_iCurrentZone != 0)
        return;
    // The claim goes again after every change that still qualifies; the server answers "131".
    if (BINH_CardHelper::checkThreeStraights(m_vCardIds))
        request().BINH_Request_Bao3T3S(31, m_vCardIds);
    else if (BINH_CardHelper::checkThreeFlushes(m_vCardIds))
        request().BINH_Request_Bao3T3S(32, m_vCardIds);
}

void BINH_GameScene::setNameHand(int front, int middle, int back)
{
    removeTypeHand();
    const int types[3] = {front, middle, back};
    float ys[3] = {350, 220, 90};
    // Right of the rows, up to the buttons, the words would lie on the last cards of the middle and
    // back rows at every width; left of the rows they cover none. The back row's word keeps below
    // "Báo Mậu binh", which stands beside that row.
    const float x = ownRowsLeft() - kRowLabelGap;
    const Rect2 declare = m_pBtnDeclare->getBoundingBox();
    for (int row = 0; row < 3; ++row) {
        const std::string picture = handTypePicture(types[row]);
        if (picture.empty())
            continue;
        Picture* label = Picture::create(picture);
        label->setAnchorPoint({1, 0.5f});
        const Extent2 size = label->getContentSize();
        // Only a word reaching left over the button is lowered, to end 1 below it. With the
        // button's bottom at 80 and a word 30 high, the centre drops from 90 to 64.
        if (row == 2 && x - size.width < declare.origin.x + declare.size.width)
            ys[row] = std::min(ys[row], declare.origin.y - size.height / 2 - 1);
        label->setPosition(x, ys[row]);
        if (types[row] == CardHand::STRAIGHT_FLUSH || types[row] == CardHand::ROYAL_FLUSH)
            label->setScale(0.85f);
        label->setTag(kTagTypeHand);
        m_pCardLayer->addChild(label, 4, "bfTypeHand" + std::to_string(row + 1));
    }
}

// Works from the deal positions and the final scale rather than the live panel, so the result is
// right even while the panel is still growing.
float BINH_GameScene::ownRowsLeft() const
{
    const Extent2 v = visible();
    const Extent2 card = BINH_Card::create(20)->getContentSize();  // made only to be measured
    float left = v.width;
    for (int slot : {0, 3, 8}) {  // each row's first card
        const double turn = std::abs(slotRotation(slot)) * 3.14159265 / 180;
        // Half the width of the upright box around a turned card: width times cosine plus height
        // times sine, halved and brought to the card's scale.
        const float half = kOwnCardScale *
                           static_cast<float>(card.width * std::cos(turn) + card.height * std::sin(turn)) / 2;
        const float x = m_vDealPositions[0][slot].x - half;
        // Distances from the middle grow by 1.9: in a view 1280 wide, an edge at 400 lies 240 left
        // of 640 and ends at 184.
        left = std::min(left, v.width / 2 + kArrangingScale * (x - v.width / 2));  // the panel grows from the bottom middle
    }
    return left;
}

void BINH_GameScene::removeTypeHand()
{
    for (const char* name : {"bfTypeHand1", "bfTypeHand2", "bfTypeHand3"})
        m_pCardLayer->removeChildByName(name);
}

void BINH_GameScene::scaleOwnPanel(float scale)
{
    ViewElement* panel = ownPanel();
    if (!panel)
        return;
    panel->stopAllMotions();  // the deal's late growth to the arranging size must not undo this
    panel->runMotion(ScaleMotion::to(0.2, scale));
}

void BINH_GameScene::lockArrangement()
{
    m_bCanArrange = false;
    removeCardsTouchHandler();
    setVisiblePlayButton(false);
}

// Sends the ids in slot order and closes arranging at once; onXepXong later confirms the hand or
// opens it again.
void BINH_GameScene::mnuXepXongClick()
{
    if (!m_bCanArrange || !m_bOwnHandKnown || m_vCards[0].size() != 13)
        return;
    play("click");
    std::vector<int> ids;
    for (const auto& card : m_vCards[0])
        ids.push_back(card->id);
    // Nothing changes between the request and the server's answer.
    lockArrangement();
    m_bAwaitingDone = true;
    request().BINH_Request_Xepxong(true, ids);
}

// Asks to reopen a submitted hand. Touches and m_bCanArrange are left to onXepXong, which restores
// them when the answer says the hand is not done.
void BINH_GameScene::mnuXepLaiClick()
{
    if (!m_bPlaying || !m_bOwnHandKnown || m_bDeclared || m_vCards[0].size() != 13)
        return;
    play("click");
    setVisiblePlayButton(true);
    m_pBtnRedo->setVisible(false);
    std::vector<int> ids;
    for (const auto& card : m_vCards[0])
        ids.push_back(card->id);
    removeCardsTouchHandler();
    scaleOwnPanel(1.5f);
    request().BINH_Request_Xepxong(false, ids);
}

void BINH_GameScene::mnuBaoMauBinhClick()
{
    if (!m_bCanArrange)
        return;
    play("click");
    closeDeclaration();
    auto* popup = new BINH_BaoMauBinhLayer(m_vCardIds);
    m_pDeclarePopup = popup;
    openPopup(popup);
}

void BINH_GameScene::onXepXong(BINH_XepXongData* record)
{
    const int index = indexOfSfsId(record->sfsId);
    if (record->sfsId != GVariables::m_iSfsId) {
        // The index serves both the seats and the players, so those two lists must keep the same
        // order. An id not found at the table is ignored.
        if (index >= 0 && static_cast<size_t>(index) < m_vUserLayouts.size())
            m_vUserLayouts[index]->setSortState(record->isDone, m_vPlayers[index]->position);
        return;
    }
    // An answer arriving after the hand ended or a declaration was accepted must not reopen or
    // relabel the cards.
    if (!m_bPlaying || !m_bOwnHandKnown || m_bDeclared)
        return;
    m_bAwaitingDone = false;
    ViewElement* overlay = ownOverlay();
    if (record->isDone) {
        removeTypeHand();
        lockArrangement();
        m_pBtnRedo->setVisible(true);
        scaleOwnPanel(1.5f);
        if (overlay)
            overlay->setVisible(false);
        // Removed before it may be added, so a repeated answer never stacks two pictures.
        m_pCardLayer->removeChildByName("sprBinhLung");
        if (record->isBinhLung) {
            const Extent2 v = visible();
            Picture* foul = Picture::create("binhlung.png");
            foul->setOpacity(200);
            foul->setAnchorPoint({0.5f, 0.5f});
            foul->setPosition(v.width / 2, v.height * 4 / 20);
            m_pCardLayer->addChild(foul, 0, "sprBinhLung");
        }
    } else {
        m_pCardLayer->removeChildByName("sprBinhLung");
        // Arranging reopens here, on the server's word, with fresh listeners and the panel back at
        // its larger size.
        m_bCanArrange = true;
        setVisiblePlayButton(true);
        addCardsTouchHandler();
        scaleOwnPanel(kArrangingScale);
        m_pBtnRedo->setVisible(false);
        if (overlay)
            overlay->setVisible(true);
    }
}

void BINH_GameScene::onMauBinh(BINH_MauBinhData* record)
{
    if (record->sfsId != GVariables::m_iSfsId || !m_bPlaying)
        return;
    play("sam_toi_trang");
    closeDeclaration();
    removeTypeHand();
    lockArrangement();  // an accepted special hand is final
    // From here mnuXepLaiClick and onXepXong return early, so a late answer cannot undo the
    // declaration.
    m_bDeclared = true;
    m_bAwaitingDone = false;
    m_pBtnRedo->setVisible(false);
    scaleOwnPanel(1.5f);
    if (ViewElement* overlay = ownOverlay())
        overlay->setVisible(false);
    const Extent2 v = visible();
    Picture* special = Picture::create(specialPicture(record->code));
    special->setOpacity(200);
    special->setAnchorPoint({0.5f, 0.5f});
    special->setPosition(v.width / 2, v.height * 4 / 20);
    m_pCardLayer->addChild(special, 0, "sprSpecial");
}

// When time runs out, the cards are submitted in the order they hold at that moment, finished or
// not. The popup closes first, for watchers too.
void BINH_GameScene::onFulltime()
{
    closeDeclaration();
    // Only the own hand of real cards is sent; a watcher's, or an own hand not seen, never.
    if (m_bViewer || !m_bOwnHandKnown || m_vCards[0].size() != 13)
        return;
    std::vector<int> ids;
    for (const auto& card : m_vCards[0])
        ids.push_back(card->id);
    lockArrangement();
    m_pBtnRedo->setVisible(false);
    request().BINH_Request_Xepxong(true, ids);
}
