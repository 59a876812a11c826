/*
 * Starts a hand and brings it to the point where the player can arrange it. onSendCardList puts
 * the table into play and passes the ids to onDealCards, which clears the last hand, builds
 * thirteen cards for each seated player and lets them fly from the table's centre. A delayed
 * onFinishDealingCards then opens the own hand for touch and sorting. Each deal raises m_iHand,
 * and the delayed steps carry the number they were made with, so a step from an older hand does
 * nothing.
 */
#include "games/binh/BINH_GameScene.h"

#include <algorithm>

#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_GameSceneCommon.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_SendCardList.h"
#include "games/binh/BINH_UserLayout.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;
using namespace binh_scene;

// The start of a hand: the deal's flight to every seat and the hand made ready to arrange.

namespace {

// Thirteen real cards, none twice: anything less can be neither arranged nor sent for the player.
bool knownHand(const std::vector<int16_t>& ids)
{
    // A longer list passes on its first thirteen ids alone.
    if (ids.size() < 13)
        return false;
    std::vector<int16_t> hand(ids.begin(), ids.begin() + 13);
    // Sorting a copy brings equal ids side by side, which adjacent_find needs, and leaves the
    // dealt order alone.
    std::sort(hand.begin(), hand.end());
    return std::all_of(hand.begin(), hand.end(), [](int16_t id) { return BINH_Card::isKnownId(id); }) &&
           std::adjacent_find(hand.begin(), hand.end()) == hand.end();
}

}  // namespace

// The pointers are borrowed from m_vCards[0], so fetch them anew after a deal or a result, both of
// which clear that list.
std::vector<BINH_Card*> BINH_GameScene::ownHand() const
{
    std::vector<BINH_Card*> hand;
    if (!m_bOwnHandDealt)
        return hand;
    for (const auto& card : m_vCards[0])
        hand.push_back(card.get());
    return hand;
}

// Null for a viewer or before the seats exist, so callers need to rule both out.
ViewElement* BINH_GameScene::ownPanel() const
{
    if (m_bViewer || m_vUserLayouts.empty())
        return nullptr;
    return m_vUserLayouts[0]->statePanel;
}

ViewElement* BINH_GameScene::ownOverlay() const
{
    if (m_bViewer || m_vUserLayouts.empty())
        return nullptr;
    return m_vUserLayouts[0]->getChildByName("overlay");
}

// The result indexes m_vPlayers, m_vUserLayouts and m_vCards alike. It is not the table position,
// which the player holds separately and which picks the card coordinates.
int BINH_GameScene::indexOfSfsId(int32_t sfsId) const
{
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        if (m_vPlayers[i]->sfsId == sfsId)
            return static_cast<int>(i);
    return -1;
}

void BINH_GameScene::onSendCardList(BINH_SendCardList* record)
{
    play("start");
    closeDeclaration();
    // Must be set for the deal to complete: onFinishDealingCards gives up while it is false.
    m_bPlaying = true;
    m_pBtnStart->setVisible(false);
    if (m_bHost) {
        showInviteButton(4);
        for (BINH_UserLayout* seat : m_vUserLayouts)
            seat->kickButton->setVisible(false);
    }
    onDealCards(record->cards);
}

void BINH_GameScene::onDealCards(const std::vector<int16_t>& ids)
{
    ++m_iHand;  // whatever the last deal still had scheduled is dropped
    removeAllSprite();
    // These may point at cards of the last hand, which the lists cleared below no longer hold.
    m_pSelectedCard = m_pDropCard = nullptr;
    m_bTouching = m_bDragging = false;
    m_bCanArrange = m_bSortReady = false;
    m_bAwaitingDone = false;
    m_vCardIds.clear();
    if (!m_vUserLayouts.empty())
        m_vUserLayouts[0]->showProgressTime(static_cast<float>(m_iArrangeSeconds));
    for (auto& list : m_vCards)
        list.clear();
    const bool seated = !m_bViewer;
    // The own hand is list entry 0 and must also sit at position 0. A viewer has none, so all
    // hands stay face down.
    m_bOwnHandDealt = seated && !m_vPlayers.empty() && m_vPlayers[0]->position == 0;
    // Dealt and known differ: a hand with a missing, unknown or repeated id still flies in, but
    // cannot be arranged.
    m_bOwnHandKnown = m_bOwnHandDealt && knownHand(ids);
    m_pLblStatus->setVisible(false);

    const Extent2 v = visible();
    for (size_t i = 0; i < m_vPlayers.size() && i < m_vUserLayouts.size(); ++i) {
        const int p = m_vPlayers[i]->position;
        const bool own = m_bOwnHandDealt && i == 0;
        FramePanel* panel = m_vUserLayouts[i]->statePanel;
        // The cards are children of the panel, so the screen's centre has to be converted into the
        // panel's coordinates.
        const Point2 centre = panel->convertToNodeSpace({v.width / 2, v.height / 2});
        for (int k = 0; k < 13; ++k) {
            // Ids missing from a short list become face-down cards, so the hand still has
            // thirteen.
            const int id = own && k < static_cast<int>(ids.size()) ? BINH_Card::fromWire(ids[k]) : BINH_Card::kFaceDownId;
            BINH_Card* card = BINH_Card::create(id);
            card->setAnchorPoint({0.5f, 0.5f});
            card->setVisible(false);
            if (own) {
                card->rotation = slotRotation(k);
                card->setRotation(card->rotation);
            }
            panel->addChild(card, k + 7);
            input().removeListenersOf(card);  // the table handles the own cards' touches itself
            card->setPosition(centre);
            card->setScale(0.25f);
            card->home = m_vDealPositions[p][k];
            m_vCards[i].push_back(card);
            if (own) {
                // Card k leaves at k * 0.1 s, so the last one (k = 12) leaves at 1.2 s and lands
                // at 1.4 s, growing from 0.25 to 0.5 on the way.
                card->runMotion(Sequence::create({DelayMotion::create(k * 0.1), InstantMotion::show(),
                                                  MoveMotion::to(0.2, card->home)}));
                card->runMotion(Sequence::create({DelayMotion::create(k * 0.1), ScaleMotion::to(0.2, 0.5f)}));
            } else {
                // Other seats' cards fade out as they fly and end hidden. For position 3 the last
                // card leaves at 0.03 + 0.6 = 0.63 s and is gone at 0.83 s.
                card->runMotion(Sequence::create(
                    {DelayMotion::create(p * 0.01 + k * 0.05), InstantMotion::show(),
                     Parallel::create({MoveMotion::to(0.2, card->home), FadeMotion::to(0.2, 0)}), InstantMotion::hide()}));
            }
        }
    }
    if (!m_vPlayers.empty()) {
        const int last = m_vPlayers[m_vPlayers.size() - 1]->position;
        const unsigned hand = m_iHand;
        // With the last player at position 3 this runs after 3 * 0.02 + 1.2 = 1.26 s. The hand
        // number is captured by value so that a newer deal can be told apart.
        later(last * 0.02 + 1.2, [this, hand] { onFinishDealingCards(hand); });
    }
}

void BINH_GameScene::onFinishDealingCards(unsigned hand)
{
    // The hand may have ended, or been dealt again, while the cards flew.
    if (hand != m_iHand || !m_bPlaying)
        return;
    const bool seated = !m_bViewer;
    // A viewer passes this test and goes on to the other seats' sorting state, then leaves below.
    if (seated && (!m_bOwnHandDealt || m_vCards[0].size() != 13))
        return;
    if (seated && m_bOwnHandKnown)
        addCardsTouchHandler();
    for (size_t i = 0; i < m_vUserLayouts.size() && i < m_vPlayers.size(); ++i)
        if (!(seated && m_vPlayers[i]->position == 0))
            m_vUserLayouts[i]->setSortState(false, m_vPlayers[i]->position);
    if (!seated)
        return;
    if (m_bHost)
        showInviteButton(4);
    if (!m_bOwnHandKnown) {
        m_pLblStatus->setVisible(true);  // the face-down hand stays as dealt until real cards come
        return;
    }
    if (m_bDeclared)
        return;  // a special hand accepted while the cards flew keeps its picture, size and light
    // Not null here: thirteen cards in list 0 mean the deal found a layout for the own seat.
    ViewElement* panel = ownPanel();
    // The half second lets the last own card land before the panel grows. In the example of 1.26 s
    // growth starts at 1.76 s, after the landing at 1.4 s.
    panel->runMotion(Sequence::create({DelayMotion::create(0.5), ScaleMotion::to(0.2, 1.9f),
                                       CallbackStep::create([this, watch = m_token.watch(), hand] {
                                           // The watch must be tested first, because the other two
                                           // conditions read members of the scene, which may be
                                           // gone by then.
                                           if (watch.alive() && hand == m_iHand && m_bPlaying)
                                               verifyHand();
                                       })}));
    setVisiblePlayButton(true);
    m_bCanArrange = true;
    m_bSortReady = true;
    const Extent2 window = ScreenHost::instance().getWindowSize();
    ColorSheet* overlay = ColorSheet::create({0, 0, 0, 170}, window.width, window.height);
    // Clears the overlay of an earlier hand, so that ownOverlay finds the new one under this name.
    m_vUserLayouts[0]->removeChildByName("overlay");
    m_vUserLayouts[0]->addChild(overlay, 1, "overlay");
}
