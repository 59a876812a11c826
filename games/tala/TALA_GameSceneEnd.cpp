/*
 * Turns the server's end-of-hand results, special notices, jackpot events and tournament time into
 * pictures, texts and timers on the table. The event handlers cast their object first and ignore
 * one of another type; those about a player then turn the id into a view with getPosById, a
 * negative view meaning there is no seat to draw at. The end of a hand stores its rows in
 * m_vFinishData and starts one tagged timer, which shows the money texts and later builds the
 * summary from those rows. The clock counts down GVariables::timeTour with a repeating motion
 * under its own tag.
 */
#include "games/tala/TALA_GameScene.h"

#include <algorithm>
#include <cmath>

#include "core/GVariables.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "games/tala/TALA_AnLaoData.h"
#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_CardHelp.h"
#include "games/tala/TALA_EatJackpotData.h"
#include "games/tala/TALA_EndData.h"
#include "games/tala/TALA_GameSceneCommon.h"
#include "games/tala/TALA_JackpotData.h"
#include "games/tala/TALA_TaiData.h"
#include "games/tala/TALA_UData.h"
#include "games/tala/TALA_UserDataEnd.h"
#include "games/tala/TALA_UserLayout.h"
#include "net/TourData.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/BitmapText.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"
#include "ui/ClockText.h"
#include "ui/FinishPlayerData.h"
#include "ui/OVFinishPopup.h"
#include "ui/TALA_SettingMenu.h"
#include "ui/TourClock.h"

using namespace platform;
using namespace tala_scene;

// The end of a hand, the special notices, the jackpot and the tournament clock.

namespace {

// The one kind onU treats differently: its cards are shown as a plain row instead of laid melds.
// Must stay equal to the case for the same picture in uPicture.
constexpr int kUKhan = 22;

}  // namespace

// --- end-of-hand rules

const char* TALA_GameScene::uPicture(int kind)
{
    // An unlisted kind gives nullptr, which onU takes as no picture while still handling the
    // cards.
    switch (kind) {
    case 20: return "spr_u.png";
    case 21: return "spr_u_tron.png";
    case 22: return "spr_u_khan.png";
    case 23: return "spr_u_den.png";
    case 24: return "spr_u_den_tron.png";
    default: return nullptr;
    }
}

// --- end of hand

void TALA_GameScene::showCardEnd(const CardList& cards, int view)
{
    if (view < 0 || view > 3)
        return;
    // At scale 0.4 half of each card stays uncovered, so the step is 0.2 of m_fCardW: with a width
    // of 100, the cards sit 20 apart.
    const Point2 base = getPositionCardEndWithPos(view);
    for (size_t i = 0; i < cards.size(); ++i) {
        TALA_Card* card = makeCard(cards[i], 0.4f);
        const float fi = static_cast<float>(i);
        const int ii = static_cast<int>(i);
        int z = ii;
        if (view == 1) {
            card->setPosition(base.x - fi * m_fCardW * 0.4f * 0.5f, base.y);
            // This row grows to the left, so z falls from 100 to keep each earlier card above the
            // next one. The rows of views 2 and 3 grow to the right with z rising from 100 and
            // 150.
            z = 100 - ii;
        } else if (view == 2 || view == 3) {
            card->setPosition(base.x + fi * m_fCardW * 0.4f * 0.5f, base.y);
            z = ii + 50 * view;
        } else if (m_bWatching) {
            // A watcher has no hand of his own at view 0, so that seat's cards are drawn larger,
            // starting one step to the right of the base.
            card->setScale(0.75f);
            card->setPosition(base.x + (fi + 1) * m_fCardW * 0.65f, base.y);
        } else {
            card->setPosition(base);
            card->setVisible(false);   // the own hand is already on the table
        }
        m_pEffectLayer->addChild(card, z);
    }
}

void TALA_GameScene::showMoney(double amount, int view)
{
    const Extent2 v = visible();
    Point2 base{0, 0};
    switch (view) {
    case 0: base = {v.width / 2, v.height / 2 - 250}; break;
    case 1: base = {v.width / 2 + 300, v.height / 2}; break;
    case 2: base = {v.width / 2, v.height / 2 + 100}; break;
    case 3: base = {v.width / 2 - 300, v.height / 2}; break;
    default: break;
    }
    // Zero counts as a win: it gets the plus sign, the win font and, at the own seat, the win
    // sound.
    const bool lose = amount < 0;
    const std::string text = lose ? Utils::AddCommas(amount) : "+" + Utils::AddCommas(amount);
    BitmapText* label =
        BitmapText::create(text, lose ? "BINH_Resource/LosemoneyFont.fnt" : "BINH_Resource/WinmoneyFont.fnt");
    if (view == 0 && !m_bWatching)
        SoundManager::playSound(lose ? "lose" : "win");
    label->setPosition(base.x, base.y + 90);
    // Risen, the top seat's change would lie on that seat's balance: it stops just below the seat.
    for (const TALA_UserLayout* seat : m_vUserLayouts) {
        if (!seat || seat->getViewPos() != view || !seat->isVisible())
            continue;
        // The rectangle the text will fill once its motion ends: it starts at base.y + 90 and
        // rises by 60, hence the 150. Testing the starting place would miss an overlap that
        // appears only on the way up.
        const Rect2 risen{{base.x - label->getContentSize().width * label->getAnchorPoint().x,
                           base.y + 150 - label->getContentSize().height * label->getAnchorPoint().y},
                          label->getContentSize()};
        // On overlap the start is lowered so that, after the rise of 60, the text's top ends 1
        // below the element. With an element bottom at 600, a text height of 40 and a middle
        // anchor, the start is 600 - 61 - 20 = 519, the end 579 and the top 599. The min keeps the
        // lowest start when several elements are hit.
        for (const ViewElement* e : {static_cast<const ViewElement*>(seat->getNameLabel()),
                                     static_cast<const ViewElement*>(seat->getMoneyLabel()),
                                     static_cast<const ViewElement*>(seat->getInfoButton())})
            if (e && e->isVisibleInTree() && e->getWorldBoundingBox().intersects(risen))
                label->setPositionY(std::min(label->getPosition().y, e->getWorldBoundingBox().origin.y - 60 - 1 -
                                                 label->getContentSize().height * (1 - label->getAnchorPoint().y)));
    }
    // Starts transparent because the fade-in brings it up. The text lives 7.5 s: 4 rising, 3 still
    // and 0.5 fading out, after which it removes itself.
    label->setOpacity(0);
    addChild(label, 200);
    label->runMotion(Sequence::create({Parallel::create({MoveMotion::by(4, {0, 60}), FadeMotion::in(0.5)}),
                                       DelayMotion::create(3), FadeMotion::out(0.5), InstantMotion::removeSelf()}));
}

void TALA_GameScene::onUserDataEnd(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_EndData*>(o);
    if (!d)
        return;
    // The hand is over, so no sent move may keep blocking its button while waiting for an answer.
    m_iAwaitingMoves = 0;
    showButtonWithState(-1);
    showTimeLine(-1);
    CountedList<FinishPlayerData> rows;
    // Amounts with the views as they are now. The timer captures this list by value, so it needs
    // neither the event object nor a second lookup when it fires.
    std::vector<std::pair<double, int>> moneys;
    for (TALA_UserDataEnd* row : d->rows) {
        const int view = getPosById(row->sfsId);
        showCardEnd(row->cards, view);
        moneys.emplace_back(row->moneyChange, view);
        // Points are named only when positive: 12 points give "12 điểm - " before the result text,
        // 0 or less the result text alone.
        const std::string detail =
            row->points <= 0 ? row->resultText : std::to_string(row->points) + " điểm - " + row->resultText;
        rows.pushBack(FinishPlayerData::create(row->name, detail, row->moneyChange));
    }
    // Replaces the previous hand's rows as a whole. openSummary reads this member when it runs, so
    // the timer and the menu show the same rows.
    m_vFinishData = rows;
    // One timer for the whole hand: the money texts, then one summary, closed again 5 s later.
    Motion* timer = Sequence::create({DelayMotion::create(0.2), call([this, moneys] {
                                          for (const auto& [amount, view] : moneys) showMoney(amount, view);
                                      }),
                                      DelayMotion::create(5), call([this] { m_pSummary = Retained<BasePopup>(openSummary()); }),
                                      DelayMotion::create(5), call([this] {
                                          // The local reference keeps the popup alive through
                                          // onClose, even with the member already cleared. The
                                          // player may have closed it during the 5 s, hence the
                                          // checks for its parent and its closed state.
                                          Retained<BasePopup> summary = m_pSummary;
                                          m_pSummary = Retained<BasePopup>();
                                          if (summary && summary->getParent() == this && !summary->isClosed())
                                              summary->onClose();
                                      })});
    // The tag lets the whole chain be stopped at once, so a pending summary cannot outlive its
    // hand.
    timer->setTag(kTagHandEnd);
    runMotion(timer);
}

// Returns the popup so that the timer can remember it and close it later. With no rows it shows a
// message and returns nullptr, which the timer's closing step accepts.
BasePopup* TALA_GameScene::openSummary()
{
    if (m_vFinishData.empty()) {
        showMessage("Chưa có thông tin ván đánh");
        return nullptr;
    }
    std::vector<FinishPlayerData*> rows(m_vFinishData.begin(), m_vFinishData.end());
    auto* popup = new OVFinishPopup(rows);
    popup->setTag(kTagSummary);
    openPopup(popup);
    return popup;
}

// The returned popup is not kept in m_pSummary, so the hand's timer never closes a summary opened
// by this press.
void TALA_GameScene::onShowTongKetPress() { openSummary(); }

void TALA_GameScene::onU(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_UData*>(o);
    if (!d)
        return;
    m_iAwaitingMoves = 0;   // the hand is won: no move of ours is still owed an answer
    TALA_CardHelp::showList(d->cards, "ListCardU");
    // The payer is optional: an id that matches no player on the table shows nothing.
    if (playerById(d->payerSfsId))
        showSprite(d->payerSfsId, "spr_den.png");
    if (const char* picture = uPicture(d->kind))
        showSpriteU(d->winnerSfsId, picture);
    const int view = getPosById(d->winnerSfsId);
    if (d->kind != kUKhan) {
        if (view >= 0) {
            auto& laid = m_vLaidMelds[static_cast<size_t>(view)];
            // The winning cards replace whatever this seat had laid before. They arrive as one
            // list with -1 between melds: 4, 5, 6, -1, 20, 21, 22 becomes two melds, each sorted
            // on its own copy before it is stored.
            laid.clear();
            for (CardList meld : splitMelds(d->cards)) {
                TALA_CardHelp::sortByUpRank(meld);
                laid.push_back(meld);
            }
            showPhomHa(view);
        }
    } else {
        // A negative view needs no check here, as showCardEnd drops it; the branch above must
        // check because it indexes an array.
        showCardEnd(d->cards, view);
    }
    // Only the own hand has ids to take out. The -1 separators are skipped, and a winning card
    // that is not in m_vHandIds is simply not found. The ids must go before s_giveCards is called.
    if (isMe(d->winnerSfsId) && !m_bWatching) {
        for (int16_t id : d->cards)
            if (id != -1) removeFirst(m_vHandIds, id);
        s_giveCards();
    }
}

void TALA_GameScene::onTai(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_TaiData*>(o);
    if (!d)
        return;
    // The flag is kept for the own seat alone, while the picture below appears at whichever seat
    // the event names.
    if (isMe(d->sfsId))
        m_bTai = true;
    showSprite(d->sfsId, "spr_tai.png");
}

void TALA_GameScene::onAnLao(CountedObject* o)
{
    if (auto* d = dynamic_cast<TALA_AnLaoData*>(o))
        showSprite(d->sfsId, "spr_an_lao.png");
}

void TALA_GameScene::showSprite(int32_t sfsId, const std::string& frame)
{
    const int view = getPosById(sfsId);
    if (view < 0)
        return;
    // Both pictures would share the same spot on a seat. The older one is only hidden, since its
    // own motion still removes it.
    if (frame == "spr_den.png")
        if (ViewElement* tai = m_pEffectLayer->getChildByTag(kTagTai))
            tai->setVisible(false);
    // One anchor per view, deciding which way the picture extends from the seat's point: x = 1
    // makes it grow to the left at view 1, and y = 1.5 puts it wholly below the point at view 2.
    static const Point2 kAnchors[4] = {{0, 0.5f}, {1, 1}, {0, 1.5f}, {0, 1}};
    Picture* picture = Picture::create(frame);
    picture->setAnchorPoint(kAnchors[view]);
    picture->setPosition(getPositionWithPos(view));
    if (frame == "spr_tai.png")
        picture->setTag(kTagTai);
    m_pEffectLayer->addChild(picture, 200);
    picture->runMotion(Sequence::create({DelayMotion::create(2), FadeMotion::out(0.5), DelayMotion::create(0.5),
                                         InstantMotion::removeSelf()}));
}

void TALA_GameScene::showSpriteU(int32_t sfsId, const std::string& frame)
{
    const int view = getPosById(sfsId);
    if (view < 0)
        return;
    // Each y is exactly 1 less than in showSprite, which lifts the picture by its own height.
    // Pictures of equal height from both methods can thus stand on one seat without overlapping.
    static const Point2 kAnchors[4] = {{0, -0.5f}, {1, 0}, {0, 0.5f}, {0, 0}};
    Picture* picture = Picture::create(frame);
    picture->setAnchorPoint(kAnchors[view]);
    picture->setPosition(getPositionWithPos(view));
    m_pEffectLayer->addChild(picture, 200);
    picture->runMotion(Sequence::create({DelayMotion::create(2), FadeMotion::out(0.5), DelayMotion::create(0.5),
                                         InstantMotion::removeSelf()}));
}

// --- jackpot

void TALA_GameScene::showJackpot(bool show, int64_t value)
{
    m_pJackpot->setVisible(show);
    m_pJackpotLabel->setVisible(show);
    m_pJackpotLabel->setString(Utils::AddCommas(static_cast<double>(value)));
}

void TALA_GameScene::onJackpot(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_JackpotData*>(o);
    if (!d)
        return;
    m_iJackpotMultiplier = d->multiplier;
    // The pot is a multiple of the table's bet: a multiplier of 30 at a bet of 500 gives 15000.
    // The value is fixed here, so the delayed step below shows the pot as it was at this event.
    const int64_t value = jackpotValue(d->multiplier);
    const int view = getPosById(d->payerSfsId);
    // With no seat for the payment to fly from, the new pot is shown at once; otherwise it appears
    // after 0.8 s, when the flying amount has arrived.
    if (view < 0) {
        showJackpot(true, value);
        return;
    }
    // The text size follows the jackpot picture, with 1 as the floor in case that picture has no
    // height.
    TextLabel* label = TextLabel::create(Utils::AddCommas(d->amount), "Arial-BoldMT",
                                         std::max(m_pJackpot->getContentSize().height / 2, 1.0f));
    label->setAnchorPoint({0, 0.9f});
    label->setVisible(false);
    label->setPosition(getPositionWithPos(view));
    m_pEffectLayer->addChild(label, 300);
    label->runMotion(Sequence::create({InstantMotion::show(), MoveMotion::to(0.4, m_pJackpot->getPosition()),
                                       DelayMotion::create(0.4), call([this, value] { showJackpot(true, value); }),
                                       InstantMotion::removeSelf()}));
}

void TALA_GameScene::onEatJackpot(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_EatJackpotData*>(o);
    if (!d)
        return;
    const int64_t won = jackpotValue(d->multiplier);
    // The pot is emptied before the seat is looked up, so it drops to 0 even when the winner has
    // no view. The won amount then flies the opposite way to onJackpot's, from the pot to the
    // seat.
    showJackpot(true, 0);
    const int view = getPosById(d->sfsId);
    if (view < 0)
        return;
    TextLabel* label = TextLabel::create(Utils::AddCommas(static_cast<double>(won)), "Arial-BoldMT",
                                         std::max(m_pJackpot->getContentSize().height / 2, 1.0f));
    label->setAnchorPoint({0, 0.9f});
    label->setPosition(m_pJackpot->getPosition());
    addChild(label, 300);
    label->runMotion(Sequence::create(
        {MoveMotion::to(0.4, getPositionWithPos(view)), DelayMotion::create(0.4), InstantMotion::removeSelf()}));
}

// --- tournament clock and leaving after the hand

void TALA_GameScene::onTimeTour(CountedObject* o)
{
    auto* d = dynamic_cast<TourData*>(o);
    if (!d)
        return;
    const auto stop = [this] {
        stopMotionByTag(kTagClock);
        m_pClockLabel->setString("");
    };
    TourClock::feed(*d, stop, [this] {
        // 2.7 becomes 2 and the ticks show 1 and 0; unrounded, the last tick would land on -0.3.
        GVariables::timeTour = std::floor(GVariables::timeTour);   // whole seconds: the count must reach 0
        initTour();
    });
}

void TALA_GameScene::initTour()
{
    // A clock already running must go first: two of them would take 2 seconds off the shared time
    // every second.
    stopMotionByTag(kTagClock);
    Motion* clock = RepeatMotion::forever(Sequence::create({DelayMotion::create(1), call([this] { setTimeTour(); })}));
    clock->setTag(kTagClock);
    runMotion(clock);
}

void TALA_GameScene::setTimeTour()
{
    GVariables::timeTour -= 1;
    // Written before the end test, so the final 0 is still shown.
    m_pClockLabel->setString(ClockText::hms(GVariables::timeTour));
    if (GVariables::timeTour > 0)
        return;
    stopMotionByTag(kTagClock);
    if (GVariables::tourStatus == 1) {
        // Cleared at once so that the end is handled a single time. While a hand is being played,
        // no popup is opened over it here.
        GVariables::tourStatus = -1;
        if (!m_bPlaying)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
    }
}

void TALA_GameScene::onXinThoiPress(bool on)
{
    // Outside a hand, or when watching, there is nothing to leave after: the menu's switch is set
    // back, and neither the flag nor the chat is touched.
    if (!m_bPlaying || m_bWatching) {
        m_pMenu->resetHetVanXinThoi();
        return;
    }
    // A press only records the wish and tells the table through the chat; a second press with
    // false withdraws it the same way.
    m_bLeaveAfterHand = on;
    onSendChat(on ? "Hết ván xin thôi!" : "Bỏ xin thôi!");
}
