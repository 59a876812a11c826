/*
 * Draws one seat of the card table and animates what happens there: the deal, the face-up pick,
 * bets, folding and chat. Everything is placed relative to the seat's own position, so screen
 * points such as the pot are reached by subtracting that position. The card values and card
 * pictures are parallel lists filled by the deal; a face-up message that arrives before its
 * pictures is queued and tried again after each dealt card. Bets add up in one total that BetChip
 * draws and FinishBet sends to the pot. Reset cancels running motions and clears the hand, but
 * keeps the player.
 */
#include "games/xito/XITO_McUser.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/SoundManager.h"
#include "games/xito/XITO_Requests.h"
#include "games/xito/XITO_Utility.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ProgressMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "ui/TouchEnd.h"

using namespace platform;

namespace {

const char* const kFont = "Arial Rounded MT Bold";
const Rgb3 kGrey{120, 120, 120};
const char* const kCombos[9] = {"Mậu Thầu", "Dách", "Thú", "Xám Chi", "Sảnh", "Thùng", "Cù lũ", "Tứ quý",
                                "Thùng phá sảnh"};

Extent2 visible() { return ScreenHost::instance().getVisibleSize(); }

}  // namespace

XITO_McUser* XITO_McUser::create(int seatIndex) { return platform::autoreleased<XITO_McUser>(seatIndex); }

Point2 XITO_McUser::seatPosition(int seatIndex)
{
    static const Point2 kAt[5] = {{0.37f, 0.14f}, {0.91f, 0.4f}, {0.91f, 0.7f}, {0.09f, 0.7f}, {0.09f, 0.4f}};
    const Extent2 v = visible();
    // The double modulo also wraps negative indexes into 0..4: -1 gives 4, where a single % would
    // give -1 and read before the table.
    const Point2 f = kAt[(seatIndex % 5 + 5) % 5];
    return {v.width * f.x, v.height * f.y};
}

std::string XITO_McUser::CreateNameCard(int value)
{
    static const char* const kRanks[7] = {"8", "9", "10", "J", "Q", "K", "A"};
    static const char* const kSuits[4] = {"B", "T", "R", "C"};
    if (value < 0 || value > 27)
        return "Card/0.png";
    // Values run rank by rank with four suits each, 28 cards in all: 0 is "8B", 13 is 13 / 4 = 3
    // and 13 % 4 = 1, so "JT", and 27 is "AC".
    return std::string("Card/") + kRanks[value / 4] + kSuits[value % 4] + ".png";
}

XITO_McUser::XITO_McUser(int seatIndex) : m_iSeat(seatIndex)
{
    setContentSize({0, 0});
    // The position must be set before build(), which reads it back to place the choice prompt at a
    // fixed spot on the screen.
    setPosition(seatPosition(seatIndex));
    build();
}

void XITO_McUser::build()
{
    const Extent2 v = visible();
    m_pBase = ViewElement::create();
    m_pCardsSheet = ViewElement::create();
    m_pMarks = ViewElement::create();
    m_pChoiceSheet = ViewElement::create();
    for (ViewElement* layer : {m_pBase, m_pCardsSheet, m_pMarks, m_pChoiceSheet})
        addChild(layer, 0);

    Picture* frame = Picture::create("player_frame.png");
    const Extent2 img = frame->getImageSize();
    // The frame art is shared with another table and wider than the side seats' room between the
    // screen's edge and their cards: it narrows to fit.
    const float sy = XITO_Utility::ScaleFor(img.height, v.height * 0.25f);
    frame->setScale(img.width > 0 ? std::min(sy, v.width * 0.17f / img.width) : sy, sy);
    frame->setAnchorPoint({0.5f, 0.5f});
    m_pBase->addChild(frame, 0);
    // Keeps the size as drawn, after scaling. The marks, the chip spots and the chat bubble are
    // all laid out in fractions of it, so it has to be known before they are placed.
    m_frameSize = {img.width * frame->getScaleX(), img.height * frame->getScaleY()};
    const float fw = m_frameSize.width, fh = m_frameSize.height;

    m_pAvatar = ImageLoader::create();
    m_pBase->addChild(m_pAvatar, 1);

    m_pLabelName = TextLabel::create("DCCCCCCCCCC", kFont, 24);
    m_pLabelName->setAnchorPoint({0.5f, 0.5f});
    m_pLabelName->setScale(XITO_Utility::ScaleFor(24, fh / 8));
    m_pLabelName->setPosition(0, 0.41f * fh);
    m_pBase->addChild(m_pLabelName, 2);
    m_pLabelMoney = TextLabel::create("0000000$", kFont, 24);
    m_pLabelMoney->setAnchorPoint({0.5f, 0.5f});
    m_pLabelMoney->setScale(XITO_Utility::ScaleFor(24, fh / 8));
    m_pLabelMoney->setPosition(0, -0.41f * fh);
    if (GVariables::m_iCurrentZone == 3)
        m_pLabelMoney->setTextColor(Rgba4{0, 255, 0, 255});
    m_pBase->addChild(m_pLabelMoney, 2);

    m_pTimer = RadialTimer::create("time_line.png");
    // A round ring about the avatar, between the name and the balance: with the narrowed
    // frame's two scales it was an oval over both.
    m_pTimer->setScale(XITO_Utility::ScaleFor(m_pTimer->getContentSize().height, fh * 0.64f));
    m_pTimer->setReverseDirection(true);
    m_pTimer->setVisible(false);
    m_pBase->addChild(m_pTimer, 3);

    m_pBtnInfo = PushButton::create("chamthan.png");
    m_pBtnInfo->setScale(XITO_Utility::ScaleFor(m_pBtnInfo->getNormalTextureSize().width, v.width * 0.03f));
    // Just inside the frame's right edge, so that a seat at the right edge keeps it on the screen.
    m_pBtnInfo->setPosition(fw / 2 - m_pBtnInfo->getNormalTextureSize().width * m_pBtnInfo->getScaleX() / 2, 0);
    // The player is looked up at the moment of the click, not when the button is built, so the
    // button follows whoever SetData last put here and sends nothing for an empty seat.
    m_pBtnInfo->setTouchCallback(TouchEnd::clickThenRun([this] {
        if (m_pData)
            XITO_Requests::send(XITO_Requests::infoPlayer(m_pData->userId));
    }));
    m_pMarks->addChild(m_pBtnInfo, 1);
    m_pBtnKick = PushButton::create("coup_icon_kick.png");
    m_pBtnKick->setScale(XITO_Utility::ScaleFor(m_pBtnKick->getNormalTextureSize().width, v.width * 0.02f));
    m_pBtnKick->setPosition(fw / 2, fh / 2);
    m_pBtnKick->setVisible(false);
    m_pBtnKick->setTouchCallback(TouchEnd::clickThenRun([this] {
        if (m_pData)
            XITO_Requests::send(XITO_Requests::kick(m_pData->userId));
    }));
    m_pMarks->addChild(m_pBtnKick, 1);
    m_pOwnerMark = Picture::create("chuBan.png");
    // Sized by the height, as the cards are; inside the frame like the info icon and clear of the
    // first card's index, which it covered on its edge and on a wide screen.
    m_pOwnerMark->setScale(XITO_Utility::ScaleFor(m_pOwnerMark->getImageSize().width, v.height * 0.06f));
    const float markWidth = m_pOwnerMark->getImageSize().width * m_pOwnerMark->getScaleX();
    // This picture is made only to measure the card art and is not added to the tree.
    const Extent2 card = Picture::create(CreateNameCard(0))->getImageSize();
    // A dealt card is H/7 tall, its centre 3.5 deal steps (a tenth of H, by 1.5) from the seat's.
    const float cardLeft = card.height > 0 ? (3.5f / 15 - 1.0f / 14) * card.width * v.height / card.height : fw / 2;
    // The smaller of the two limits becomes the mark's right edge; taking off half its width turns
    // that edge into a centre position.
    m_pOwnerMark->setPosition(std::min(fw / 2 - v.height * 0.015f, cardLeft - 2) - markWidth / 2, fh / 4);
    m_pOwnerMark->setVisible(false);
    m_pMarks->addChild(m_pOwnerMark, 1);

    // Seats on the right mirror their marks to the left, towards the middle of the table and over
    // their own cards.
    const float side = rightSide() ? -1.0f : 1.0f;
    m_pFoldMark = Picture::create("XITO/x.png");
    m_pFoldMark->setScale(XITO_Utility::ScaleFor(m_pFoldMark->getImageSize().height, v.height / 6));
    m_pFoldMark->setPosition(side * 1.2f * fw, 0);
    m_pFoldMark->setVisible(false);
    m_pMarks->addChild(m_pFoldMark, 2);
    m_pComboBg = Picture::create("bg_item_room.png");
    const Extent2 cb = m_pComboBg->getImageSize();
    m_pComboBg->setScale(XITO_Utility::ScaleFor(cb.width, v.width * 0.17f), XITO_Utility::ScaleFor(cb.height, v.height * 0.06f));
    m_pComboBg->setPosition(side * 1.35f * fw, -0.05f * v.height);
    m_pComboBg->setVisible(false);
    m_pMarks->addChild(m_pComboBg, 3);
    m_pLabelCombo = TextLabel::create("xxx", kFont, 24);
    m_pLabelCombo->setAnchorPoint({0.5f, 0.5f});
    m_pLabelCombo->setPosition(m_pComboBg->getPosition());
    m_pLabelCombo->setVisible(false);
    m_pMarks->addChild(m_pLabelCombo, 4);
    // Relative to a 16:9 screen: 1 there, 1.125 on a 2:1 screen. It stretches the win badge and
    // the prompt sideways only.
    const float widen = (v.width / v.height) * 9.0f / 16.0f;
    m_pWin = Picture::create("XITO/XITO_thang.png");
    const float winScale = XITO_Utility::ScaleFor(m_pWin->getImageSize().height, v.height / 6);
    m_pWin->setScale(winScale * widen, winScale);
    m_pWin->setVisible(false);
    m_pMarks->addChild(m_pWin, 5);
    m_pLabelChoose = TextLabel::create("Bấm để chọn tẩy", kFont, 26);
    m_pLabelChoose->setAnchorPoint({0.5f, 0.5f});
    m_pLabelChoose->setScale(widen, 1.0f);
    const Point2 here = getPosition();
    m_pLabelChoose->setPosition(v.width * 0.5f - here.x, v.height * 0.65f - here.y);
    m_pLabelChoose->setVisible(false);
    m_pMarks->addChild(m_pLabelChoose, 6);
    m_pChips = ViewElement::create();
    m_pMarks->addChild(m_pChips, 7);
}

// --- the player

void XITO_McUser::SetData(XITO_PlayerData* player)
{
    // The seat holds a reference to the caller's object, not a copy, so SetMoney and BetChip
    // change the balance in that shared object. Null makes userId() return -1 and leaves the drawn
    // name, balance and picture as they were.
    m_pData = player;
    if (!player)
        return;
    m_pLabelName->setString(Utf8::cut(player->name, 10));
    showMoney();
    m_pAvatar->loadImage(player->accountId);
}

void XITO_McUser::SetMoney(double chips)
{
    if (!m_pData)
        return;
    m_pData->money = chips;
    showMoney();
}

void XITO_McUser::showMoney()
{
    if (m_pData)
        m_pLabelMoney->setString(XITO_Utility::ConvertMoneyS(m_pData->money));
}

// --- turn, labels, badges

void XITO_McUser::InTurn(float seconds)
{
    // Stops an earlier countdown first, otherwise two motions would drive the same percentage.
    m_pTimer->stopAllMotions();
    m_pTimer->setPercentage(100);
    m_pTimer->setVisible(true);
    m_pTimer->runMotion(ProgressMotion::fromTo(seconds, 100, 0));
}

void XITO_McUser::EndTurn()
{
    m_pTimer->stopAllMotions();
    m_pTimer->setVisible(false);
}

void XITO_McUser::ShowCombo(int code)
{
    if (code < 1 || code > 9)
        return;
    // Codes start at 1 and the table at 0, so code 7 shows "Cù lũ". The label and its background
    // stay until Reset hides them.
    m_pLabelCombo->setString(kCombos[code - 1]);
    m_pLabelCombo->setVisible(true);
    m_pComboBg->setVisible(true);
}

void XITO_McUser::ShowWin() { m_pWin->setVisible(true); }

// --- cards

// Cards are spaced by their width as the deck shows them, a tenth of the screen tall.
float XITO_McUser::dealStep(const Picture* card)
{
    const Extent2 img = card->getImageSize();
    // Works from the art's size, not the picture's current scale, so the result is the same in
    // mid-deal. With 100 x 150 art and a screen 720 high the step is 100 * (72 / 150) / 1.5 = 32,
    // less than the 69 a landed card is wide, so cards overlap.
    return img.height > 0 ? img.width * (visible().height / 10 / img.height) / 1.5f : 0.0f;
}

Picture* XITO_McUser::cardPicture(int value) const
{
    Picture* card = Picture::create(CreateNameCard(value));
    card->setScale(XITO_Utility::ScaleFor(card->getImageSize().height, visible().height / 7));
    return card;
}

void XITO_McUser::AddCard(int value)
{
    SoundManager::playSound("click");
    const Extent2 v = visible();
    Picture* card = Picture::create(CreateNameCard(value));
    const Extent2 img = card->getImageSize();
    card->setRotation(180);
    card->setScale(XITO_Utility::ScaleFor(img.height, v.height / 10));
    const Point2 here = getPosition();
    // The deal starts from the middle of the screen at three quarters of its height, expressed in
    // the seat's own coordinates.
    card->setPosition(v.width * 0.5f - here.x, v.height * 0.75f - here.y);
    m_vCardSprites.push_back(card);
    // The count is read before it goes up, so the first card lands 3.5 steps from the seat and the
    // second 4.5. Seats right of the middle run to the left instead.
    const float x = dealStep(card) * (m_iCardCount + 3.5f) * (here.x > v.width * 0.5f ? -1.0f : 1.0f);
    const int n = static_cast<int>(m_vCards.size());
    // On the right side later cards lie further left, so the order counts down from 5. On both
    // sides a card then covers its left neighbour and every card keeps its left strip visible.
    m_pCardsSheet->addChild(card, here.x > v.width * 0.5f ? 5 - n : n);
    card->runMotion(Parallel::create({MoveMotion::to(0.5, {x, 0}),
                                      ScaleMotion::to(0.5, XITO_Utility::ScaleFor(img.height, v.height / 7)),
                                      RotateMotion::to(0.25, 0)}));
    m_vCards.push_back(value);
    ++m_iCardCount;
    // Must come after both lists have grown: applyTay checks their sizes, and a message waiting
    // for this very card can now take effect.
    applyPendingTay();
}

void XITO_McUser::Start()
{
    // The sequence runs on the seat itself, so the stopAllMotions in Reset also drops the cards
    // still to be dealt. The choice comes one second after the first back.
    runMotion(Sequence::create({CallbackStep::create([this] { AddCard(-1); }), DelayMotion::create(0.5),
                                CallbackStep::create([this] { AddCard(-1); }), DelayMotion::create(0.5),
                                CallbackStep::create([this] { ShowSetTay(); })}));
}

void XITO_McUser::ShowSetTay()
{
    // AddCard(-1) records face-down cards, so the choice opens only if real values stand in
    // m_vCards by now. Seats whose first card is still -1 show nothing.
    if (m_vCards.size() < 2 || m_vCards[0] == -1)
        return;
    const Extent2 v = visible();
    const Point2 here = getPosition();
    const Point2 centre(v.width * 0.5f - here.x, v.height * 0.5f - here.y);
    m_pChoiceSheet->removeAllChildren();
    m_pChoice1 = PushButton::create(CreateNameCard(m_vCards[0]));
    m_pChoice1->setScale(XITO_Utility::ScaleFor(m_pChoice1->getNormalTextureSize().height, v.height / 6));
    // The first card is anchored by its right edge and the second by its left, both at the
    // screen's centre, so they meet there side by side.
    m_pChoice1->setAnchorPoint({1, 0.5f});
    m_pChoice1->setPosition(centre);
    m_pChoice2 = PushButton::create(CreateNameCard(m_vCards[1]));
    m_pChoice2->setScale(m_pChoice1->getScaleX());
    m_pChoice2->setAnchorPoint({0, 0.5f});
    m_pChoice2->setPosition(centre);
    // The values are copied into the callbacks, so a click sends the card that its button shows
    // even if m_vCards changes afterwards.
    const int first = m_vCards[0], second = m_vCards[1];
    // Sent only: the pick shows when the server's "114" confirms it.
    m_pChoice1->setTouchCallback(TouchEnd::clickThenRun(
        [first] { XITO_Requests::send(XITO_Requests::pickFaceUp(static_cast<int16_t>(first))); }));
    m_pChoice2->setTouchCallback(TouchEnd::clickThenRun(
        [second] { XITO_Requests::send(XITO_Requests::pickFaceUp(static_cast<int16_t>(second))); }));
    m_pChoiceSheet->addChild(m_pChoice1, 0);
    m_pChoiceSheet->addChild(m_pChoice2, 0);
    // Ten seconds on the ring for the choice; SetTay ends it through EndTurn.
    InTurn(10);
    m_pLabelChoose->setVisible(true);
}

// Swaps one dealt picture for a new one at the same spot and the same index. The index must exist,
// which applyTay checks beforehand. The position is read before the old picture leaves the tree,
// since the tree is what keeps it alive.
void XITO_McUser::replaceSprite(size_t index, int value, int zOrder, bool grey)
{
    Picture* old = m_vCardSprites[index];
    Picture* card = cardPicture(value);
    card->setPosition(old->getPosition());
    if (grey)
        card->setColor(kGrey);
    m_pCardsSheet->addChild(card, zOrder);
    old->stopAllMotions();
    old->removeFromParent();
    m_vCardSprites[index] = card;
}

// Returns false only when too few pictures exist yet, which tells the caller to queue the message.
// A card that matches neither own card returns true, so it is dropped and not retried for ever.
bool XITO_McUser::applyTay(int card, int mode)
{
    // Mode 2 touches only the first picture, while the other modes need both.
    const size_t need = mode == 2 ? 1 : 2;
    if (m_vCardSprites.size() < need)
        return false;
    // The deal may still be moving the picture: land it first so the new one takes its place.
    for (size_t i = 0; i < need; ++i) {
        m_vCardSprites[i]->stopAllMotions();
        m_vCardSprites[i]->setRotation(0);
    }
    const float side = getPosition().x > visible().width * 0.5f ? -1.0f : 1.0f;
    if (mode == 0) {
        if (m_vCards.size() < 2)
            return true;
        // -2 means no match; -1 could not serve, as it is the value of a face-down card. With
        // cards 5 and 12 and a confirmed 12, the hole card is 5.
        int hole = -2;
        if (card == m_vCards[0])
            hole = m_vCards[1];
        else if (card == m_vCards[1])
            hole = m_vCards[0];
        if (hole == -2)
            return true;
        // Stopping the deal may have left the pictures in mid-flight, so both are put on their
        // final spots before replaceSprite copies the positions.
        for (size_t i = 0; i < 2; ++i)
            m_vCardSprites[i]->setPosition(side * dealStep(m_vCardSprites[i]) * (i + 3.5f), 0);
        // The hole card goes to the first slot in grey and the face-up card to the second,
        // whichever was dealt first. m_vCards keeps its order.
        replaceSprite(0, hole, 1, true);
        replaceSprite(1, card, 2, false);
    } else if (mode == 1) {
        // The drawing orders here and in the last branch repeat those AddCard gave the replaced
        // pictures: 1 or 4 for the second card, 0 or 5 for the first.
        replaceSprite(1, card, side < 0 ? 4 : 1, false);
        if (m_vCards.size() > 1)
            m_vCards[1] = card;
    } else {
        replaceSprite(0, card, side < 0 ? 5 : 0, false);
    }
    return true;
}

void XITO_McUser::SetTay(int card, int mode)
{
    if (mode == 0) {
        // The pointers are null until ShowSetTay has run and again after Reset, so a confirmation
        // without open buttons is fine. The buttons only shrink to nothing here; they leave the
        // tree at the next choice or Reset.
        for (PushButton* choice : {m_pChoice1, m_pChoice2})
            if (choice && choice->getParent())
                choice->runMotion(ScaleMotion::to(0.5, 0));
        m_pLabelChoose->setVisible(false);
    }
    // The mode is checked first, so an unknown one is neither applied nor queued, though it still
    // ends the turn.
    if (mode >= 0 && mode <= 2 && !applyTay(card, mode))
        m_vPendingTay.emplace_back(card, mode);
    EndTurn();
}

void XITO_McUser::applyPendingTay()
{
    std::vector<std::pair<int, int>> waiting;
    // The queue is moved out before the loop because entries that still have to wait are appended
    // to it again. After the first dealt card a mode 2 entry can apply while a mode 1 entry waits
    // for the second, and the order is kept.
    waiting.swap(m_vPendingTay);
    for (const auto& [card, mode] : waiting)
        if (!applyTay(card, mode))
            m_vPendingTay.emplace_back(card, mode);
}

// --- chips

void XITO_McUser::BetChip(double amount)
{
    // Comes before the amount check, so a move without chips also stops the turn ring.
    EndTurn();
    // Drops amounts that truncate to zero, such as 0.4, and also NaN and infinity, which would
    // spoil the running total for the rest of the round.
    if (!std::isfinite(amount) || std::trunc(amount) == 0)
        return;
    m_dBet += amount;
    if (m_pData) {
        // The shown balance stops at 0, while the bet counts in full: 500 chips and a bet of 700
        // leave 0 and add 700 to m_dBet.
        m_pData->money = std::max(0.0, m_pData->money - amount);
        showMoney();
    }
    const Extent2 v = visible();
    // Also cancels a FinishBet still in flight, whose closing RemoveBet would otherwise wipe this
    // new bet.
    m_pChips->stopAllMotions();
    m_pChips->setPosition(0, 0);
    m_pChips->removeAllChildren();
    Picture* chip = Picture::create("XITO/XITO_chip.png");
    chip->setScale(XITO_Utility::ScaleFor(chip->getImageSize().height, v.height * 0.0625f));
    const float chipWidth = chip->getImageSize().width * chip->getScaleX();
    const float chipHeight = chip->getImageSize().height * chip->getScaleY();
    // One chip and one label stand for the whole round: bets of 100 and then 200 replace the 100
    // with 300.
    TextLabel* label = TextLabel::create(XITO_Utility::ConvertMoneyS(m_dBet), kFont, 24);
    label->setScale(XITO_Utility::ScaleFor(24, chipHeight / 2));
    label->setAnchorPoint({0, 0.5f});
    const float labelWidth = label->getContentSize().width * label->getScaleX();
    chip->setPosition(-labelWidth / 2, 0);
    label->setPosition(-labelWidth / 2 + chipWidth / 2, 0);
    m_pChips->addChild(chip, 0);
    m_pChips->addChild(label, 1);
    SoundManager::playSound("xito_phinh", "xito/");
    const float fw = m_frameSize.width, fh = m_frameSize.height;
    // Offsets in frame widths and heights, one per seat. Seats 1 and 2 go left and 3 and 4 go
    // right, so the chips move towards the middle.
    static const Point2 kSpot[5] = {{1.2f, 1 / 1.4f}, {-1.6f, 0.5f}, {-2.9f, 0.2f}, {2.7f, -0.2f}, {1.6f, 0.5f}};
    const Point2 spot = kSpot[(m_iSeat % 5 + 5) % 5];
    m_pChips->runMotion(MoveMotion::to(0.5, {spot.x * fw, spot.y * fh}));
}

void XITO_McUser::BetOver()
{
    if (m_pChips->getChildrenCount() == 0)
        return;
    FinishBet();
}

void XITO_McUser::FinishBet()
{
    const Extent2 v = visible();
    const Point2 here = getPosition();
    // The round's total goes with the chips at once: the next bet must not wait for the flight.
    m_dBet = 0;
    m_pChips->stopAllMotions();
    // The flight and the pause take one second together, then the chips vanish. It runs on the
    // chip group, so stopping that group's motions is enough to call it off.
    m_pChips->runMotion(Sequence::create({MoveMotion::to(0.5, {v.width * 0.5f - here.x, v.height * 0.7f - here.y}),
                                          DelayMotion::create(0.5), CallbackStep::create([this] { RemoveBet(); })}));
}

void XITO_McUser::RemoveBet()
{
    m_dBet = 0;
    m_pChips->removeAllChildren();
}

void XITO_McUser::Fold()
{
    m_pFoldMark->setVisible(true);
    EndTurn();
    for (Picture* card : m_vCardSprites)
        card->setColor(kGrey);
    // Calls FinishBet directly, without BetOver's check; with no chips out, an empty group moves,
    // and the next BetChip puts it back at the seat.
    FinishBet();
}

void XITO_McUser::Reset()
{
    if (m_pData)
        m_pLabelName->setString(Utf8::cut(m_pData->name, 10));
    showMoney();
    m_vCards.clear();
    // A face-up message left waiting from the old hand would otherwise be applied to the new
    // hand's first cards.
    m_vPendingTay.clear();
    m_iCardCount = 0;
    m_dBet = 0;
    m_pChoiceSheet->removeAllChildren();
    // The buttons belong to the tree and have just been removed from it, so the raw pointers must
    // not outlive them. m_vCardSprites is cleared for the same reason.
    m_pChoice1 = m_pChoice2 = nullptr;
    m_pChips->stopAllMotions();
    m_pChips->removeAllChildren();
    m_pChips->setPosition(0, 0);
    m_pCardsSheet->removeAllChildren();
    m_vCardSprites.clear();
    for (ViewElement* e : std::initializer_list<ViewElement*>{m_pTimer, m_pFoldMark, m_pBtnKick, m_pWin, m_pLabelCombo,
                                                              m_pComboBg, m_pLabelChoose})
        e->setVisible(false);
    m_pTimer->stopAllMotions();
    // Ends a deal still running from Start, which would otherwise add cards to the emptied seat.
    stopAllMotions();
}

void XITO_McUser::onPublicMsg(const std::string& text)
{
    const Extent2 v = visible();
    // One bubble per seat: a new message replaces the one on show along with its timer.
    removeChildByTag(kBubbleTag);
    ViewElement* bubble = ViewElement::create();
    TextLabel* label = TextLabel::create(text, kFont, 20);
    label->setTextColor(Rgba4{0, 0, 0, 255});
    label->setMaxLineWidth(v.width / 5);
    label->setLineBreakWithoutSpace(false);
    Picture* frame = Picture::create("XITO/frame_chat.png");
    const Extent2 img = frame->getImageSize();
    // Measured after the line width is set, so the frame is fitted to the wrapped text.
    const Extent2 size = label->getContentSize();
    frame->setScale(XITO_Utility::ScaleFor(img.width, size.width), XITO_Utility::ScaleFor(img.height, size.height));
    const float half = size.width / 2;
    // Text and frame grow from the seat towards the middle of the screen, leftwards at seats 1 and
    // 2 and rightwards at 3 and 4. Seat 0 keeps the default placement.
    if (rightSide()) {
        label->setHorizontalAlignment(HAlign::Right);
        label->setPositionX(-half);
        frame->setAnchorPoint({1, 0.5f});
    } else if (m_iSeat == 3 || m_iSeat == 4) {
        label->setHorizontalAlignment(HAlign::Left);
        label->setPositionX(half);
        frame->setAnchorPoint({0, 0.5f});
    }
    bubble->addChild(frame, 0);
    bubble->addChild(label, 1);
    bubble->setOpacity(0);
    bubble->setPosition(0, -m_frameSize.height / 4);
    addChild(bubble, 10, kBubbleTag);
    // The bubble lasts 3.6 seconds, fades included, and then takes itself out of the tree.
    bubble->runMotion(Sequence::create({FadeMotion::to(0.3, 255), DelayMotion::create(3), FadeMotion::to(0.3, 0),
                                        InstantMotion::removeSelf()}));
}
