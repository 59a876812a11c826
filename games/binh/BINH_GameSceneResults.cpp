/*
 * Plays out the end of a hand on a timeline that starts when onUserDataEnd arrives. That method
 * replaces the dealt cards with result cards and schedules the rest: compared hands open row by
 * row through showHand and showChiResult, while other hands turn at once through showSpecialHand.
 * onShowEndGame merely stores the money and summary rows, and onShowEndGameResult shows them once
 * the cards have had their time. The steps share m_vCards, m_vMoneyChange and m_bPlaying, and
 * several of them stop when play has ended.
 */
#include "games/binh/BINH_GameScene.h"

#include "core/GVariables.h"
#include "core/Utils.h"
#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_CardHelper.h"
#include "games/binh/BINH_DataEnd.h"
#include "games/binh/BINH_EndViewData.h"
#include "games/binh/BINH_GameSceneCommon.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_ShowEndGameData.h"
#include "games/binh/BINH_UserDataCompare.h"
#include "games/binh/BINH_UserDataEnd.h"
#include "games/binh/BINH_UserDataSap.h"
#include "games/binh/BINH_UserLayout.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/BitmapText.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;
using namespace binh_scene;

// The end of the hand: every player's rows opened against the own, the special and foul
// pictures, the win-all badges, the money labels and the summary.

namespace {

constexpr const char* kWinFont = "BINH_Resource/WinmoneyFont.fnt";
constexpr const char* kLoseFont = "BINH_Resource/LosemoneyFont.fnt";

// Fades in to the given opacity, stays, fades out and goes.
Motion* showAndGo(double in, uint8_t opacity, double stay, double out, double delay = 0)
{
    // The view must start at opacity 0, as the callers here set it, or there is no fade in. Values
    // of 1, 3 and 1 second keep it for five seconds in all.
    return Sequence::create({DelayMotion::create(delay), FadeMotion::to(in, opacity), DelayMotion::create(stay),
                             FadeMotion::to(out, 0), InstantMotion::removeSelf()});
}


}  // namespace

// The argument is a table position, not an index into the player list.
Point2 BINH_GameScene::centrePoint(int position) const
{
    const Extent2 v = visible();
    switch (position) {
    case 0: return {v.width / 2, v.height / 2 - 100};
    case 1: return {v.width / 2 + 300, v.height / 2};
    case 2: return {v.width / 2, v.height / 2 + 100};
    case 3: return {v.width / 2 - 300, v.height / 2};
    default: return {0, 0};  // a player no longer at the table
    }
}

void BINH_GameScene::onUserDataEnd(BINH_UserDataEnd* record)
{
    if (!m_bPlaying)
        return;
    closeDeclaration();
    ++m_iHand;  // the deal's and the sort's late steps must not touch the result cards
    setVisiblePlayButton(false);
    m_pBtnStart->setVisible(false);
    m_pBtnRedo->setVisible(false);
    m_bCanArrange = m_bSortReady = false;
    m_bAwaitingDone = false;
    removeAllSprite();
    if (!m_vUserLayouts.empty()) {
        m_vUserLayouts[0]->removeChildByName("progressTime");
        if (ViewElement* overlay = ownOverlay())
            overlay->setVisible(false);
    }
    // The lists are refilled below with the result cards, and showHand relies on entry k being
    // slot k.
    for (auto& list : m_vCards)
        list.clear();
    m_bOwnHandDealt = m_bOwnHandKnown = false;
    m_pLblStatus->setVisible(false);
    m_vCardIds.clear();

    int ordinary = 0;
    // Foul and special hands are not counted, since rows are opened one by one just for ordinary
    // hands, and then only if there are at least two.
    for (BINH_DataEnd* e : record->players)
        if (e->kind == BINH_DataEnd::KIND_COMPARED)
            ++ordinary;
    // D is the second at which the money and summary begin. With rows to compare, 14 leaves three
    // seconds after the back row opens at 11.
    const float D = ordinary >= 2 ? 14.0f : 12.0f;

    for (BINH_DataEnd* e : record->players) {
        const int index = indexOfSfsId(e->sfsId);
        // A player who has left the table has no seat to show cards at.
        if (index < 0)
            continue;
        const size_t i = static_cast<size_t>(index);
        const int p = m_vPlayers[i]->position;
        const bool own = !m_bViewer && e->sfsId == GVariables::m_iSfsId;
        std::vector<int> ids;
        for (int32_t id : e->cards)
            ids.push_back(BINH_Card::fromWire(id));
        // Pads a short hand with face-down cards and cuts a long one, so that all thirteen slots
        // can be read below.
        ids.resize(13, BINH_Card::kFaceDownId);
        for (int k = 0; k < 13; ++k) {
            // The hand at position 0 lies open from the start, for a viewer too. The others stay
            // face down until showHand or showSpecialHand turns them.
            BINH_Card* card = BINH_Card::create(own || p == 0 ? ids[k] : BINH_Card::kFaceDownId);
            card->setCardSize(BINH_Card::SIZE_SMALL);
            card->setAnchorPoint({0.5f, 0.5f});
            card->setPosition(m_vResultPositions[p][k]);
            card->home = m_vResultPositions[p][k];
            card->setScale(0.5f);
            card->setOpacity(0);
            card->rotation = slotRotation(k);
            card->setRotation(card->rotation);
            m_pCardLayer->addChild(card, 1);
            input().removeListenersOf(card);
            // Fully visible at 0.4 s, well before the first row opens at 1 s.
            card->runMotion(Sequence::create({DelayMotion::create(0.2), FadeMotion::to(0.2, 255)}));
            m_vCards[i].push_back(card);
        }
        if (e->kind == BINH_DataEnd::KIND_FOUL) {
            showSpecialHand("binhlung.png", ids, p, i, D);
        } else if (e->kind == BINH_DataEnd::KIND_SPECIAL) {
            showSpecialHand(specialPicture(e->specialCode), ids, p, i, D);
        } else if (e->kind == BINH_DataEnd::KIND_COMPARED && ordinary < 2) {
            // A lone ordinary hand has nobody to be compared with, so its cards turn together and
            // no row is scored.
            showSpecialHand("", ids, p, i, D);
        } else if (e->kind == BINH_DataEnd::KIND_COMPARED) {
            // Seconds at which the front, middle and back rows open. The five-second step matches
            // the 1 + 3 + 1 seconds of a row's labels, so one row's labels are gone as the next
            // row opens.
            const double opens[3] = {1, 6, 11};
            // The ids are captured by value, because the local list is gone when the step runs.
            for (int row = 1; row <= 3; ++row)
                later(opens[row - 1], [this, ids, i, p, row] { showHand(ids, i, p, row); });
            for (BINH_UserDataCompare* c : record->compares) {
                // Keeps the comparisons of the own player with this one. The mark then appears at
                // this player's seat.
                if (c->idx1 != GVariables::m_iSfsId || c->idx2 != e->sfsId)
                    continue;
                for (int row = 1; row <= 3; ++row) {
                    const int32_t value = c->soChi[row - 1];
                    later(opens[row - 1], [this, value, p, row] { showChiResult(value, p, row); });
                }
            }
        }
    }
    later(D, [this] { onShowEndGameResult(); });

    for (BINH_UserDataSap* sap : record->saps) {
        // If both flags are set, thangcalang wins. With neither there is no badge.
        const char* picture = sap->thangcalang ? "thangcalang.png" : sap->thuacalang ? "thuacalang.png" : nullptr;
        if (!picture)
            continue;
        const int index = indexOfSfsId(sap->sfsId);
        Picture* badge = Picture::create(picture);
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setPosition(index >= 0 ? centrePoint(m_vPlayers[index]->position) : Point2{0, 0});
        badge->setOpacity(0);
        badge->setName("sweep");
        m_pCardLayer->addChild(badge, 99);
        // With D = 14 the badge starts to appear at 15 s and is gone at 20 s.
        badge->runMotion(showAndGo(0.5, 255, 4, 0.5, D + 1));
    }
}

void BINH_GameScene::showHand(const std::vector<int>& ids, size_t listIndex, int position, int row)
{
    // Runs seconds after it was scheduled, so play may have ended. The index is checked before
    // m_vCards is read.
    if (!m_bPlaying || listIndex >= 4)
        return;
    auto& cards = m_vCards[listIndex];
    const int first = rowFirst(row), count = rowCount(row);
    // The cards may have been cleared since. The back row needs 8 + 5 = 13 entries in both lists.
    if (static_cast<int>(cards.size()) < first + count || static_cast<int>(ids.size()) < first + count)
        return;
    std::vector<int> rowIds;
    for (int c = 0; c < count; ++c) {
        BINH_Card* card = cards[first + c].get();
        const int id = ids[first + c];
        rowIds.push_back(id);
        // Lifts the open row above the cards still at order 1.
        card->setZOrder(2);
        // The card is squeezed to zero width, gets its face while it cannot be seen, and widens
        // again. In a row of five the last card starts at 0.5 s and is done at 0.9 s. Position 0
        // is already open and skips this.
        if (position != 0)
            card->runMotion(Sequence::create({DelayMotion::create(c * 0.1 + 0.1), ScaleMotion::to(0.2, 0, 0.5f),
                                              CallbackStep::create([card, id] { card->setId(id); }),
                                              ScaleMotion::to(0.2, 0.5f)}));
        // Greys the row after five seconds, just when the next one opens.
        card->runMotion(Sequence::create(
            {DelayMotion::create(5), CallbackStep::create([card] { card->setColor({100, 100, 100}); })}));
    }
    // Works from the ids and not from the cards, whose faces have not turned yet.
    showHandResult(BINH_CardHelper::getBinhHandType(rowIds), position, row);
}

void BINH_GameScene::showHandResult(int type, int position, int row)
{
    const std::string picture = resultTypePicture(type);
    if (picture.empty())
        return;
    // Slot 5 is the centre of the middle row and slot 10 that of the back row. The label is thus
    // placed from a row other than the one being opened: the back row for row 2, the middle row
    // for rows 1 and 3.
    Point2 at = m_vResultPositions[position][row == 2 ? 10 : 5];
    at.y += row == 3 ? 50 : -50;
    Picture* label = Picture::create(picture);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setOpacity(0);
    label->setName("handType" + std::to_string(row));
    m_pCardLayer->addChild(label, 3);
    label->runMotion(showAndGo(1, 200, 3, 1));
}

void BINH_GameScene::showChiResult(int32_t value, int position, int row)
{
    if (!m_bPlaying)
        return;
    Point2 at = m_vResultPositions[position][row == 2 ? 10 : 5];
    // The offset is the reverse of showHandResult's, which keeps the mark 100 units from the hand
    // type label of the same row.
    at.y += row == 3 ? -50 : 50;
    Picture* mark = Picture::create(value == 1 ? "thua.png" : "thang.png");  // the server's 1 is a loss
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(at);
    mark->setOpacity(0);
    mark->setName("chiResult" + std::to_string(row));
    m_pCardLayer->addChild(mark, 4);
    mark->runMotion(showAndGo(1, 160, 3, 1));
}

void BINH_GameScene::showSpecialHand(const std::string& name, const std::vector<int>& ids, int position,
                                     size_t listIndex, float seconds)
{
    if (!name.empty()) {
        Picture* picture = Picture::create(name);
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(m_vResultPositions[position][5]);
        picture->setOpacity(0);
        picture->setName("specialHand");
        m_pCardLayer->addChild(picture, 4);
        // The given seconds are the stay alone. With 12 the picture lasts 1 + 12 + 1 = 14 s.
        picture->runMotion(showAndGo(1, 200, seconds, 1));
    }
    auto& cards = m_vCards[listIndex];
    for (size_t k = 0; k < cards.size() && k < ids.size(); ++k) {
        BINH_Card* card = cards[k].get();
        const int id = ids[k];
        // Read before the flip so the card returns to its own size. The width is restored to this
        // value too, which relies on both scales being equal.
        const float sy = card->getScaleY();
        // The face changes at 0.2 s, when the fade in from onUserDataEnd is only starting, so the
        // card is still transparent.
        card->runMotion(Sequence::create({ScaleMotion::to(0.2, 0, sy), CallbackStep::create([card, id] { card->setId(id); }),
                                          ScaleMotion::to(0.2, sy, sy)}));
    }
}

void BINH_GameScene::onShowEndGame(BINH_ShowEndGameData* record)
{
    m_bHasSummary = true;
    // Empties all entries, so a position without a row in this record gets no money label.
    m_vMoneyChange = {};
    std::vector<BINH_FinishRow> rows;
    for (BINH_EndViewData* row : record->rows) {
        const int index = indexOfSfsId(row->sfsId);
        BINH_FinishRow out;
        // A player who has left keeps a summary row, but without a name and without a money label
        // at the table.
        if (index >= 0) {
            out.name = m_vPlayers[index]->name;
            // Stored by table position, since showMoney looks it up that way.
            m_vMoneyChange[m_vPlayers[index]->position] = row->moneyChange;
        }
        out.detail = row->detail;
        out.moneyChange = row->moneyChange;
        rows.push_back(out);
    }
    m_vFinishData = std::move(rows);
}

void BINH_GameScene::onShowEndGameResult()
{
    // The summary must have arrived by now, because this runs once for each result and does not
    // wait for it.
    if (!m_bHasSummary || !m_bPlaying)
        return;
    m_bHasSummary = false;
    // k is a table position. Positions without an amount are dropped in showMoney.
    for (int k = 0; k < 4; ++k)
        later(0.2, [this, k] { showMoney(k); });
    // The money labels start at 0.2 s and last four seconds, so they are gone at 4.2 s, one second
    // before this step.
    later(5.2, [this] { onShowTongKetPress(); });  // once per hand
    // Takes the summary away five seconds later by its tag.
    later(10.2, [this] { removeChildByTag(kTagSummary); });
}

void BINH_GameScene::showMoney(int position)
{
    // The range is tested before the lookup. An amount of zero is not the same as no amount: it
    // still shows a label.
    if (position < 0 || position > 3 || !m_vMoneyChange[position])
        return;
    const int32_t money = *m_vMoneyChange[position];
    std::string text;
    std::string font = kWinFont;
    if (money < 0) {
        text = Utils::AddCommas(money);
        font = kLoseFont;
        // Sounds follow position 0 alone, so the other seats' labels appear silently.
        if (position == 0)
            play("lose");
    } else if (money == 0) {
        text = "+0";
    } else {
        text = "+" + Utils::AddCommas(money);
        if (position == 0)
            play("win");
    }
    const Extent2 v = visible();
    // Position 0 starts 250 from the centre instead of centrePoint's 100. With the 90 added below,
    // its label begins at half the height minus 160.
    Point2 at = position == 0 ? Point2{v.width / 2, v.height / 2 - 250} : centrePoint(position);
    at.y += 90;
    BitmapText* label = BitmapText::create(text, font);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setOpacity(0);
    label->setName("money" + std::to_string(position));
    addChild(label, 200);
    // The fade takes 0.5 + 3 + 0.5 = 4 s, the same as the rise, so the label is removed just as it
    // has vanished.
    label->runMotion(Sequence::create(
        {Parallel::create({MoveMotion::by(4, {0, 60}), Sequence::create({FadeMotion::to(0.5, 255), DelayMotion::create(3),
                                                                          FadeMotion::to(0.5, 0)})}),
         InstantMotion::removeSelf()}));
}
