/*
 * Draws one seat and keeps its cards, turn ring, texts and buttons in step with the player record
 * it points to. initSeat builds the parts once, and initPlayer binds a record to them, as often as
 * the table reseats. The card views and the record's hand change together: initCard makes the
 * views from the hand, danhbai takes cards out of both, and reCards lays out what is left.
 * Presses, drags and card taps go to the listener, so the seat decides nothing about the game
 * itself.
 */
#include "games/sam_tlmn/SheddingPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/Utils.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCardManager.h"
#include "games/sam_tlmn/SheddingText.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/ProgressMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"

namespace {

constexpr int kTourZone = 3;
constexpr const char* kGuardImage = "TLMN/player_frame.png";  // both games' invisible buttons
constexpr const char* kArrowImage = "SAM/arrow_chat.png";     // both games' bubble arrow
// The own cards' spacing in twentieths of the width: thirteen end short of the play buttons' column,
// and each card still shows its whole "10".
constexpr float kOwnStep = 1.0f;

template <class Rules>
std::string image(const char* name)
{
    return std::string(Rules::kPictureFolder) + name;
}

platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }

}  // namespace

template <class Rules>
SheddingPlayer<Rules>* SheddingPlayer<Rules>::create(int position)
{
    auto* seat = new SheddingPlayer();
    seat->initSeat(position);
    seat->autorelease();
    return seat;
}

// Parts are placed around the seat's own origin, which is the middle of the frame, so moving the
// seat moves everything. What depends on the player is left to initPlayer.
template <class Rules>
bool SheddingPlayer<Rules>::initSeat(int position)
{
    m_iPosition = position;
    const float w = visible().width, h = visible().height;
    m_pFrame = platform::Picture::create(image<Rules>("player_frame.png"));
    m_frameSize = m_pFrame->getImageSize();
    // At least 1, so a frame picture without a size cannot cause a division by zero below.
    const float fw = std::max(1.0f, m_frameSize.width), fh = std::max(1.0f, m_frameSize.height);
    // Makes the frame a tenth of the screen wide: on a 1280 wide screen a 160 wide picture gets
    // 128 / 160 = 0.8. The other parts reuse this scale to keep their proportions.
    m_fScale = (2 * w / 20) / fw;
    const float s = m_fScale;

    auto* guard = platform::PushButton::create(kGuardImage);
    guard->setScale(s);
    guard->setOpacity(0);
    addChild(guard);
    m_pFrame->setScale(s);
    addChild(m_pFrame);
    m_pAvatar = ImageLoader::create();
    addChild(m_pAvatar);

    m_pDrag = platform::PushButton::create(kGuardImage);
    m_pDrag->setScale(s);
    m_pDrag->setOpacity(0);
    m_pDrag->setTouchEnabled(true);
    // One watch serves the call-backs of the drag, info and kick buttons, which may fire after the
    // seat has gone.
    const platform::CancelToken::Watch watch = m_token.watch();
    m_pDrag->setTouchCallback([this, watch](platform::Widget* sender, platform::TouchPhase phase) {
        if (watch.alive())
            onDrag(sender, phase);
    });
    addChild(m_pDrag);

    // Name and money each take 0.7 sixths of the frame's height, and initPlayer gives the avatar
    // the other 4.6 sixths, so the three fill it exactly. A 180 high frame at scale 0.8 gives a
    // font size of 16.8.
    const float font = fh * 0.7f * s / 6;
    m_pMoney = platform::TextLabel::create("", "", font);
    m_pMoney->setMaxLineWidth(fw * s);
    m_pMoney->setAnchorPoint({0.5f, 0});
    m_pMoney->setPosition(0, -fh * s * 0.5f);
    if (GVariables::m_iCurrentZone == kTourZone)
        m_pMoney->setTextColor({0, 255, 0, 255});
    addChild(m_pMoney);
    m_pName = platform::TextLabel::create("", "", font);
    m_pName->setMaxLineWidth(fw * s);
    m_pName->setAnchorPoint({0.5f, 1});
    m_pName->setPosition(0, fh * s * 0.5f);
    addChild(m_pName);

    m_pHand = platform::FramePanel::create();
    addChild(m_pHand);
    m_pRing = platform::RadialTimer::create(image<Rules>("time_line.png"));
    m_pRing->setType(platform::RadialTimer::Type::Radial);
    m_pRing->setReverseDirection(true);
    m_pRing->setScale(s);
    m_pRing->setVisible(false);
    addChild(m_pRing);

    m_pOwner = platform::Picture::create(image<Rules>("ic_home.png"));
    m_pOwner->setScale(s);
    m_pOwner->setPosition(fw * s * 0.5f, h / 20);
    addChild(m_pOwner);
    m_pInfo = platform::PushButton::create(image<Rules>("icon_infor.png"));
    m_pInfo->setScale(s);
    m_pInfo->setPosition(fw * s * 0.5f, -h / 20);
    m_pInfo->setTouchEnabled(true);
    m_pInfo->setTouchCallback([this, watch](platform::Widget*, platform::TouchPhase phase) {
        // The record is read at the moment of the press, so a seat that has been given another
        // player sends the current id.
        if (watch.alive() && phase == platform::TouchPhase::Ended && m_pListener && m_pRecord)
            m_pListener->onSendInfo(m_pRecord->serverUserId);
    });
    addChild(m_pInfo);
    m_pKick = platform::PushButton::create(image<Rules>("kick.png"));
    m_pKick->setScale(2 * s);
    // Where the owner's mark sits, which never shows on a seat the owner may kick: on the
    // frame's top-left corner it lay over the name.
    m_pKick->setPosition(fw * s * 0.5f, h / 20);
    m_pKick->setTouchEnabled(true);
    m_pKick->setTouchCallback([this, watch](platform::Widget*, platform::TouchPhase phase) {
        if (watch.alive() && phase == platform::TouchPhase::Ended && m_pListener && m_pRecord)
            m_pListener->onSendKick(m_pRecord->serverUserId);
    });
    addChild(m_pKick);
    m_pVip = platform::Picture::create();
    m_pVip->setScale(1.5f);
    m_pVip->setAnchorPoint({0, 0.5f});
    m_pVip->setPosition(-fw * s * 0.5f, 0);
    m_pVip->setVisible(false);
    addChild(m_pVip);
    // Exists only under rules with kHasBao, which is why reCards and reset test the pointer before
    // using it.
    if constexpr (Rules::kHasBao) {
        m_pBao = platform::Picture::create("SAM/sam_bao.png");
        m_pBao->setScale(2);
        m_pBao->setVisible(false);
        addChild(m_pBao);
    }
    m_pText = TextPlayer::create();
    m_pText->setDelegate(this);
    addChild(m_pText);
    (void)w;
    return true;
}

// True for seats whose cards and chat bubble grow to the right; the others grow to the left. The
// positions differ between the two rule sets, so a change to the table layout has to be made here
// as well.
template <class Rules>
bool SheddingPlayer<Rules>::isLeftStyle() const
{
    if constexpr (Rules::kHasBao)
        return m_iPosition == 1 || m_iPosition == 4 || m_iPosition == 5;
    else
        return m_iPosition == 1 || m_iPosition == 3 || m_iPosition == 4;
}

// Tiers 1 and 2 share a picture. Any other value outside 3 to 5 gives an empty name, which
// initPlayer takes as "no badge".
template <class Rules>
std::string SheddingPlayer<Rules>::vipImage(int tier)
{
    switch (tier) {
    case 1:
    case 2: return "vipkimcuong.png";
    case 3: return "vipvang.png";
    case 4: return "vipbac.png";
    case 5: return "vipdong.png";
    default: return "";
    }
}

// Binds the seat to a record and refreshes all that depends on it. A null record only unbinds: the
// old picture stays, but presses, drags and plays are ignored from then on.
template <class Rules>
void SheddingPlayer<Rules>::initPlayer(PlayerData* record, bool keepCards)
{
    m_pRecord = record;
    if (!record)
        return;
    const float h = visible().height, s = m_fScale;
    const float fw = m_frameSize.width, fh = m_frameSize.height;
    const bool tour = GVariables::m_iCurrentZone == kTourZone;
    m_pMoney->setString(Utils::AddCommas(tour ? record->tourMoney : record->money));
    m_pName->setString(platform::Utf8::cut(record->name, SheddingText::kSeatNameBytes));
    m_pAvatar->loadImage(record->accountId, {fw * s, fh * s * 4.6f / 6});

    const float y0 = -fh * s * 0.5f;
    float x = fw * s * 0.5f + 5, y = y0;
    // 4 goes with a text on the right of the frame and 6 with one on the left, as the placement
    // further down shows.
    int horizontal = 4;
    if constexpr (Rules::kHasBao) {
        if (!isLeftStyle()) {
            x = -fw * s * 0.5f - 5;
            horizontal = 6;
        }
        x = static_cast<float>(static_cast<int>(x));  // Sâm keeps its hands on whole pixels
    } else {
        // Positions 4 and 2 have their hands below the frame, lowered by 3/20 of the screen
        // height, which is just the height of a card. Position 4 starts at the left edge and fans
        // right; position 2 ends at the right edge and fans left.
        if (m_iPosition == 4) {
            x = -fw * s * 0.5f - 5;
            y = y0 - 3 * h / 20;
        } else if (m_iPosition == 2) {
            y = y0 - 3 * h / 20;
            horizontal = 6;
        }
    }
    m_pHand->setPosition(x, y);
    if (m_iPosition == 1) {
        // Above the own frame: beside it lies the own hand, and on it the seat's chat bubble.
        m_pText->setAlign(2, 4);
        m_pText->setPosition(-fw * s * 0.5f, fh * s * 0.5f + 5);
    } else {
        // Beside the frame on the side it grows to, not on the avatar.
        m_pText->setAlign(5, horizontal);
        m_pText->setPosition(horizontal == 6 ? -fw * s * 0.5f - 5 : fw * s * 0.5f + 5, 0);
    }

    const std::string vip = vipImage(record->vipTier);
    m_pVip->setVisible(!vip.empty());
    if (!vip.empty())
        m_pVip->setImage(vip);
    m_pOwner->setVisible(record->seatIndex == 0);
    // Undoes setGone, so a seat that faded during the last hand is solid again for its next
    // player.
    m_bGone = false;
    setOpacity(255);
    // The new record is already bound here, so this empties its hand as well as the views. Pass
    // keepCards when the record brings cards that must survive.
    if (!keepCards)
        reset();
}

template <class Rules>
void SheddingPlayer<Rules>::setGone()
{
    // Left during the hand: the cards stay face down, the seat fades until the table reseats.
    m_bGone = true;
    setNotInTurn();
    setEventKick(false);
    setOpacity(kGoneOpacity);
}

// The views leave the screen first and the list lets go of them afterwards, so each is still held
// while it is being removed.
template <class Rules>
void SheddingPlayer<Rules>::removeCards()
{
    for (Card* card : m_vCards)
        card->removeFromParent();
    m_vCards.clear();
}

// Rebuilds the views from the record's hand, dropping the old ones first, so it can be called
// again for the same hand. With no record or an empty hand the seat is left without cards. Kicking
// and dragging stop here too, as a hand is about to be shown.
template <class Rules>
void SheddingPlayer<Rules>::initCard()
{
    setEventKick(false);
    removeCards();
    if (!m_pRecord || m_pRecord->hand.empty())
        return;
    std::vector<int32_t>& hand = m_pRecord->hand;
    // Sorts the record's own list, not a copy, so the views made below stand in the same order as
    // the hand.
    std::sort(hand.begin(), hand.end());
    // Only the own seat's face-up cards take taps: revealed hands after the result must not
    // feed another player's ids into the selection.
    const bool own = m_iPosition == 1 && m_pRecord->accountId == GVariables::m_iPellavoId;
    for (int32_t id : hand) {
        Card* card = SheddingCardManager<Rules>::getCard(id);
        if (own && id > 0)
            card->setEventCard(this);
        m_vCards.pushBack(card);
        m_pHand->addChild(card);
    }
    reCards();
}

// Places the cards from their number alone, so it has to run after each change to m_vCards.
template <class Rules>
void SheddingPlayer<Rules>::reCards()
{
    const float w = visible().width, h = visible().height;
    const float step = w * (Rules::kHasBao ? 0.4f : 0.3f) / 20;
    const int n = static_cast<int>(m_vCards.size());
    for (int i = 0; i < n; ++i) {
        Card* card = m_vCards.at(static_cast<size_t>(i));
        if (m_iPosition == 1) {
            card->setAnchorP({0, 0});
            // Cards are two twentieths wide but one apart, so each covers half of the one before.
            // On a 1280 wide screen thirteen cards start at 0, 64 and so on to 768, and the last
            // ends at 896.
            card->setPosition(i * w * kOwnStep / 20, 0);
            card->setContentSize({2 * w / 20, 4.5f * h / 20});
            // A covered card takes touches on its visible half only, the last one on its whole
            // width. Otherwise a tap on a card could be claimed by its left neighbour.
            card->setTouchShare(i + 1 < n ? kOwnStep / 2 : 1.0f);
            // A new layout also drops the selection, so cards that were raised go back into line.
            card->setChoosed(false);
        } else if (isLeftStyle()) {
            card->setAnchorP({0, 0});
            card->setPosition(i * step, 0);
            card->setContentSize({1.2f * w / 20, 3 * h / 20});
        } else {
            card->setAnchorP({1, 0});
            // The last card sits at 0 and the earlier ones to its left: three cards stand at -2,
            // -1 and 0 steps. The hand thus grows away from the frame and keeps its left-to-right
            // order.
            card->setPosition((i - n + 1) * step, 0);
            card->setContentSize({1.2f * w / 20, 3 * h / 20});
        }
    }
    // Shown at exactly one card; an empty hand hides it again.
    if (m_pBao)
        m_pBao->setVisible(n == 1);
}

// The own hand has known ids, so the cards played are looked up one by one. Any other hand just
// shrinks by the number of cards played, since its ids tell nothing about which ones went.
template <class Rules>
void SheddingPlayer<Rules>::danhbai(const SheddingDanhData<Rules>& play)
{
    if (!m_pRecord)
        return;
    if (m_iPosition == 1 && m_pRecord->accountId == GVariables::m_iPellavoId && play.playerId == m_pRecord->serverUserId) {
        std::vector<int32_t>& hand = m_pRecord->hand;
        for (int32_t id : play.cards) {
            // Hand and views are searched separately, and an id missing from either is passed
            // over.
            if (auto it = std::find(hand.begin(), hand.end(), id); it != hand.end())
                hand.erase(it);
            for (size_t i = 0; i < m_vCards.size(); ++i)
                if (m_vCards.at(i)->getId() == id) {
                    m_vCards.at(i)->removeFromParent();
                    m_vCards.erase(i);
                    break;
                }
        }
    } else {
        // Hidden hands lose cards from the front; a play longer than the hand stops at empty.
        for (size_t k = 0; k < play.cards.size() && !m_vCards.empty(); ++k) {
            m_vCards.front()->removeFromParent();
            m_vCards.erase(0);
        }
        std::vector<int32_t>& hand = m_pRecord->hand;
        // The count is capped by the hand's size: a play of three against a hand of two erases
        // two, where an uncapped range would run past the end.
        hand.erase(hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(std::min(hand.size(), play.cards.size())));
    }
    // Closes the gaps and updates the single-card mark for both branches.
    reCards();
}

template <class Rules>
void SheddingPlayer<Rules>::reset()
{
    removeCards();
    if (m_pRecord)
        m_pRecord->hand.clear();
    if (m_pBao)
        m_pBao->setVisible(false);
    setNotInTurn();
}

// Starts the ring at the share of the turn still left and runs it to zero in that time. It can be
// called again in mid-turn to correct the count.
template <class Rules>
void SheddingPlayer<Rules>::setInTurn(float turnSeconds, float secondsLeft)
{
    // The ring shows the share of the turn still left, so it runs down to empty like every
    // other table's; one that filled up sat still and full once the turn was over.
    m_pRing->stopAllMotions();
    m_pRing->setVisible(true);
    if (!(turnSeconds > 0)) {
        // No turn length known yet (before the snapshot): seconds left, if any, run from full.
        if (!(secondsLeft > 0)) {
            m_pRing->setPercentage(100);  // nothing to count: it only marks the turn
            return;
        }
        turnSeconds = secondsLeft;
    }
    // No seconds given means a whole turn, and more than a turn is cut to one. With turns of 20
    // seconds, 5 left runs from 25 percent to 0 in 5 seconds, while 30 left counts as 20 and
    // starts full.
    const float r = secondsLeft > 0 ? std::min(secondsLeft, turnSeconds) : turnSeconds;
    const float from = r * 100 / turnSeconds;
    m_pRing->setPercentage(from);
    m_pRing->runMotion(platform::ProgressMotion::fromTo(r, from, 0));
}

template <class Rules>
void SheddingPlayer<Rules>::setNotInTurn()
{
    m_pRing->stopAllMotions();
    m_pRing->setVisible(false);
}

template <class Rules>
void SheddingPlayer<Rules>::showText(int code, const std::string& text, bool firstFlag, bool secondFlag)
{
    // The choice is made at compile time because the two text widgets take different arguments;
    // without kFinishFlags the two flags are dropped.
    if constexpr (Rules::kFinishFlags)
        m_pText->show(code, firstFlag, secondFlag, 0, 0, text);
    else
        m_pText->show(code, 0, 0, text);
}

template <class Rules>
void SheddingPlayer<Rules>::clearTexts()
{
    m_pText->clearAll();
}

template <class Rules>
void SheddingPlayer<Rules>::onPublicMsg(const std::string& text)
{
    // One bubble at a time: a new message replaces the old one even while that is still fading.
    removeChildByTag(kBubbleTag);
    const float w = visible().width;
    auto* bubble = platform::ViewElement::create();
    bubble->setTag(kBubbleTag);
    auto* label = platform::TextLabel::create(text, "", 20, {w * 4 / 20, 0});
    label->setMaxLineWidth(w * 4 / 20);
    label->setTextColor({0, 0, 0, 255});
    auto* back = platform::Picture::create(image<Rules>("frame_chat.png"));
    // The label is made before the background because the wrapped text sets the size the picture
    // is stretched to.
    const platform::Extent2 image = back->getImageSize(), text_ = label->getContentSize();
    if (image.width > 0 && image.height > 0)
        back->setScale(text_.width / image.width, text_.height / image.height);
    auto* arrow = platform::Picture::create(kArrowImage);
    const float bw = text_.width, bh = text_.height, fh = m_frameSize.height * m_fScale;
    const platform::Extent2 a = arrow->getImageSize();
    if (isLeftStyle()) {
        back->setPosition(bw / 2, fh * 0.5f);
        // The two halves cancel, leaving the arrow half its own width in from the bubble's edge at
        // the seat. The other side mirrors this.
        arrow->setPosition(bw / 2 - bw / 2 + a.width / 2, fh * 0.5f - bh / 2 - a.height / 2 + 5);
    } else {
        back->setPosition(-bw / 2, fh * 0.5f);
        arrow->setPosition(-bw / 2 + bw / 2 - a.width / 2, fh * 0.5f - bh / 2 - a.height / 2 + 5);
    }
    label->setPosition(back->getPosition());
    bubble->addChild(back);
    bubble->addChild(arrow);
    bubble->addChild(label);
    // Starts invisible for the fade-in. With two fades of 0.3 and a wait of 3 seconds the bubble
    // lasts 3.6 seconds and then removes itself.
    bubble->setOpacity(0);
    bubble->setPositionY(-fh * 0.25f);
    addChild(bubble);
    bubble->runMotion(platform::Sequence::create(
        {platform::FadeMotion::to(0.3, 255), platform::DelayMotion::create(3), platform::FadeMotion::to(0.3, 0),
         platform::CallbackStep::create([bubble] { bubble->removeFromParent(); })}));
}

// Kicking and dragging are switched together, and asking for them is not enough: an empty seat and
// the one with index 0, the owner's, stay off.
template <class Rules>
void SheddingPlayer<Rules>::setEventKick(bool enable)
{
    const bool on = enable && m_pRecord && m_pRecord->seatIndex != 0;
    m_pKick->setVisible(on);
    m_pDrag->setTouchEnabled(on);
}

template <class Rules>
bool SheddingPlayer<Rules>::checkDrag(const platform::Point2& point) const
{
    // A box of the frame's unscaled size, centred on the drop point, overlapping this seat.
    const float hw = m_pDrag->getContentSize().width / 2, hh = m_pDrag->getContentSize().height / 2;
    const platform::Point2 corners[] = {{point.x + hw, point.y + hh},
                                        {point.x - hw, point.y - hh},
                                        {point.x + hw, point.y - hh},
                                        {point.x - hw, point.y + hh}};
    for (const platform::Point2& corner : corners)
        if (m_pDrag->hitTest(corner))
            return true;
    // A frame drawn smaller than its image can lie wholly inside the box, with no corner on it.
    const platform::Rect2 area = m_pDrag->getWorldBoundingBox();
    // Two boxes overlap when their centres are closer than the sum of their half sizes on both
    // axes. A 160 wide box and a seat drawn 128 wide meet below 80 + 64 = 144 across.
    return std::abs(point.x - area.midX()) < hw + area.size.width / 2 &&
           std::abs(point.y - area.midY()) < hh + area.size.height / 2;
}

// Follows one touch from press to release. m_bDragging ties the phases together, so a move or
// release without a press before it does nothing.
template <class Rules>
void SheddingPlayer<Rules>::onDrag(platform::Widget* sender, platform::TouchPhase phase)
{
    if (!m_pRecord)
        return;
    switch (phase) {
    case platform::TouchPhase::Began:
        // Remembered because the drag moves the seat itself, and both endings have to put it back.
        m_dragStart = getPosition();
        m_bDragging = true;
        if (m_pListener)
            m_pListener->onStartDragPlayer(m_pRecord->serverUserId);
        break;
    case platform::TouchPhase::Moved:
        // The touch comes in screen coordinates, while a position counts from the parent, so it is
        // converted first.
        if (m_bDragging && getParent())
            setPosition(getParent()->convertToNodeSpace(sender->getTouchMovePosition()));
        break;
    case platform::TouchPhase::Ended:
        if (!m_bDragging)
            break;
        m_bDragging = false;
        // Told before the seat moves back, as getPosition() is still the drop point here. Swapping
        // the two steps would report the seat's old place.
        if (m_pListener)
            m_pListener->onEndDragPlayer(getPosition());
        setPosition(m_dragStart);
        break;
    case platform::TouchPhase::Cancelled:
        // The system took the touch: back to the seat, and the table forgets the drag.
        if (!m_bDragging)
            break;
        m_bDragging = false;
        setPosition(m_dragStart);
        if (m_pListener)
            m_pListener->onCancelDragPlayer();
        break;
    }
}

// Passes the tap on and returns the listener's answer to the card; without a listener the answer
// is false.
template <class Rules>
bool SheddingPlayer<Rules>::onChooseCard_(int id)
{
    return m_pListener ? m_pListener->onChooseCard(id) : false;
}

template class SheddingPlayer<SamRules>;
template class SheddingPlayer<TlmnRules>;
