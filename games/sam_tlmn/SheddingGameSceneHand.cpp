/*
 * Runs one hand on the table, from the start request and the deal through turns and plays to the
 * result and the reset. Each server event updates the stored records and flags, then the seats,
 * the board and the action buttons. The deal and the result summary go on as timed motions after
 * their handlers return, so they are guarded by the cancel token and by flags that a following
 * hand may already have changed. Choosing cards is local: the selection is built here, sent as a
 * request, and cleared when the server reports the play.
 */
#include "games/sam_tlmn/SheddingGameScene.h"

#include <algorithm>
#include <cstdio>

#include "core/Utils.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCardManager.h"
#include "games/sam_tlmn/SheddingFinishPopup.h"
#include "games/sam_tlmn/SheddingSFSRequest.h"
#include "games/sam_tlmn/SheddingSceneShared.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/base/RandomSource.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/Sequence.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace shedding_scene;

using platform::Point2;

// ---- the hand: start, deal, turns, plays, the result and the reset

template <class Rules>
void SheddingGameScene<Rules>::sendStart()
{
    sound("click");
    // With fewer than two seated records the press makes its sound and nothing is sent.
    if (m_vPlayers.size() >= 2)
        SheddingSFSRequest<Rules>::sendStartGame();
}

template <class Rules>
void SheddingGameScene<Rules>::setActionStatus(int status)
{
    m_iActionStatus = status;
    // Field and widget are set together here; writing the field alone would leave the wrong
    // buttons showing.
    m_pActionButton->setStatus(status);
}

template <class Rules>
void SheddingGameScene<Rules>::onStartGame(typename Response::StartGameData* start)
{
    // Stays set until the last dealing chain ends, or until showChiaBai finds nobody to deal to.
    m_bDealing = true;
    stopMotionByTag(kResultMotionTag);  // an early deal cancels the last hand's summary and leave
    // Has to come before m_bPlaying is set below, because resetGame returns at once during a hand
    // and the old result would stay on the table.
    if (m_bShowingResult)
        resetGame();
    sound("start");
    removeChildByTag(kSummaryTag);
    m_bPlaying = true;

    // An empty card list means the player was not dealt in. own is then null, and the loop below
    // gives the own seat face-down cards like the others.
    PlayerData* own = start->cards.empty() ? nullptr : ownRecord();
    if (own)
        m_bIsPlayer = true;  // dealt in: a watcher seated during the last hand plays this one
    for (PlayerData* p : m_vPlayers) {
        if (p == own)
            p->hand = start->cards;
        else
            p->hand.insert(p->hand.end(), Rules::kHandSize, kFaceDown);
    }
    m_pPlayers->startGame();
    m_pInviteButton->setGameRunning(true);
    m_pStartButton->setVisible(false);

    if (Player* seat = getUiPlayerBySFSId(start->firstTurnId))
        seat->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
    // The field is read inside if constexpr, so a rule set without the declaration round needs no
    // baoPhase in its record to compile.
    bool declaration = false;
    if constexpr (Rules::kHasBao)
        declaration = start->baoPhase;
    // Follows the update of m_bIsPlayer, which decides whether a player just dealt in gets live
    // buttons for the first turn.
    setTurn(start->firstTurnId, declaration);
    showChiaBai();
}

template <class Rules>
void SheddingGameScene<Rules>::setTurn(int serverUserId, bool declaration)
{
    const bool mine = serverUserId == ownServerId();
    // A watcher gets 0 whoever is to act. For a player, the own turn gives 2 in the declaration
    // round and 3 in play, and another's turn gives 1.
    if (!m_bIsPlayer)
        setActionStatus(0);
    else if (declaration)
        setActionStatus(mine ? 2 : 1);
    else
        setActionStatus(mine ? 3 : 1);

    if (declaration) {
        // An id with no record leaves the previous text standing, as there is no name to show.
        if (PlayerData* p = getPlayerBySFSId(serverUserId)) {
            char text[256];
            std::snprintf(text, sizeof text, "Đến lượt %s báo sâm.", p->name.c_str());
            m_pStatusLabel->setString(text);
        }
    } else if (!Rules::kWatcherKeepsStatus || m_bIsPlayer) {
        // Under kWatcherKeepsStatus this is skipped for a watcher, who goes on seeing the last
        // declaration text.
        m_pStatusLabel->setString("");
    }
}

template <class Rules>
bool SheddingGameScene<Rules>::onChooseCard(int cardId)
{
    PlayerData* own = ownRecord();
    // With nothing selected, a tap asks for a whole combination that contains or suits the tapped
    // card, judged against the type and size of the play on the board. The hint needs the own
    // hand, so without an own record the tap is a plain toggle.
    if (m_vSelectedCards.empty() && own) {
        m_vSelectedCards = SheddingCardManager<Rules>::hint(m_iBoardType, cardId, own->hand, m_iBoardCount);
        if (!m_vSelectedCards.empty()) {
            // The selection may hold cards that were not tapped, so the matching card widgets are
            // raised here rather than by the tap itself.
            if (Player* seat = m_pPlayers->getPlayer(own->position))
                for (Card* card : seat->getCards())
                    if (std::find(m_vSelectedCards.begin(), m_vSelectedCards.end(), card->getId()) != m_vSelectedCards.end())
                        card->setChoosed(true);
            // True reports that the hint made the selection and raised its cards; false, below,
            // that just the tapped id was switched.
            return true;
        }
    }
    // A plain toggle, also used when the hint comes back empty. With 5 and 9 selected, tapping 9
    // leaves 5, and tapping 12 gives 5, 9, 12. Since a present id is removed, a toggle never adds
    // a duplicate.
    if (auto it = std::find(m_vSelectedCards.begin(), m_vSelectedCards.end(), cardId); it != m_vSelectedCards.end())
        m_vSelectedCards.erase(it);
    else
        m_vSelectedCards.push_back(cardId);
    return false;
}

template <class Rules>
void SheddingGameScene<Rules>::onHa()
{
    sound("click");
    // An empty selection also makes the next tap ask for a hint again.
    m_vSelectedCards.clear();
    if (PlayerData* own = ownRecord())
        if (Player* seat = m_pPlayers->getPlayer(own->position))
            seat->reCards();
}

template <class Rules>
void SheddingGameScene<Rules>::onSendDanh()
{
    sound("click");
    // The selection is not cleared here but in onDanh, when the server reports the play as made.
    SheddingSFSRequest<Rules>::sendDanh(m_vSelectedCards);
}

template <class Rules>
void SheddingGameScene<Rules>::onSendBo()
{
    sound("click");
    SheddingSFSRequest<Rules>::sendBoLuot();
}

template <class Rules>
void SheddingGameScene<Rules>::sendBao(bool declare)
{
    sound("click");
    // Compiled in only for rules with the declaration round, so the request class of the others
    // needs no sendBao.
    if constexpr (Rules::kHasBao)
        SheddingSFSRequest<Rules>::sendBao(declare);
}

template <class Rules>
void SheddingGameScene<Rules>::onDanh(typename Response::DanhData* play)
{
    sound("danh_gui_boc");
    m_iBoardCount = static_cast<int>(play->cards.size());
    if (play->playerId == ownServerId())
        m_vSelectedCards.clear();
    // Fallback start for a player without a seat widget: the cards then begin at the board's own
    // origin.
    Point2 from = m_pBoard->getPosition();
    if (Player* seat = getUiPlayerBySFSId(play->playerId)) {
        seat->danhbai(*play);
        // Switched off before the next seat is switched on. If the same player is to act again,
        // the opposite order would end with the timer off.
        seat->setNotInTurn();
        from = seat->getPosition();
    }
    if (Player* next = getUiPlayerBySFSId(play->nextTurnId))
        next->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
    addCardToBoard(play->cards, true, from);
    setTurn(play->nextTurnId, false);
    m_pTextBoard->show(play->playType, 1.0f, 1.0f, 5, 5, 0);
    m_iBoardType = play->playType;
}

template <class Rules>
void SheddingGameScene<Rules>::onChangeTurn(typename Response::ChangeTurnData* turn)
{
    // Goes through the whole table instead of tracking the previous holder, so exactly the named
    // player ends up in turn even if an earlier event was not seen. Texts such as a pass mark are
    // cleared at the same time.
    for (PlayerData* p : m_vPlayers)
        if (Player* seat = m_pPlayers->getPlayer(p->position)) {
            if (p->serverUserId == turn->playerId)
                seat->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
            else
                seat->setNotInTurn();
            seat->clearTexts();
        }
    bool declaration = false;
    if constexpr (Rules::kHasBao)
        declaration = turn->baoTurn;
    setTurn(turn->playerId, declaration);
    // A turn change opens a fresh round: the board empties and its type falls to 0, so hints no
    // longer look for something to beat.
    clearCardInBoard();
}

template <class Rules>
void SheddingGameScene<Rules>::onBo(typename Response::BoLuotData* pass)
{
    // A pass leaves the board and its type alone, because the next player still faces the same
    // play.
    if (Player* seat = getUiPlayerBySFSId(pass->passerId)) {
        seat->setNotInTurn();
        seat->showText(99, "0");
    }
    if (Player* next = getUiPlayerBySFSId(pass->nextTurnId))
        next->setInTurn(static_cast<float>(m_pConfig->turnSeconds), 0);
    setTurn(pass->nextTurnId, false);
}

template <class Rules>
void SheddingGameScene<Rules>::addCardToBoard(const std::vector<int32_t>& ids, bool animated, const Point2& from)
{
    // Darkens earlier plays so that the new one stands out. Cards still flying in the deal share
    // this parent and are left out.
    for (platform::ViewElement* child : m_pBoard->getChildren())
        if (auto* card = dynamic_cast<Card*>(child); card && !m_vDealCards.contains(card))
            card->setBlack();
    platform::RandomSource& random = platform::RandomSource::instance();
    // Drawn once per play, not per card, so the row shifts as a block and stays straight. With a
    // kJitter of 20, a draw of 47 gives 7 - 20 = -13.
    const int jx = random.draw48() % Rules::kJitter - Rules::kJitter;
    const int jy = random.draw48() % Rules::kJitter - Rules::kJitter;
    const float w = visible().width, h = visible().height, s = w * 0.4f / 20;
    const int n = static_cast<int>(ids.size());
    for (int i = 0; i < n; ++i) {
        Card* card = SheddingCardManager<Rules>::getCard(ids[static_cast<size_t>(i)]);
        card->setContentSize({w * 1.2f / 20, h * 3 / 20});
        m_pBoard->addChild(card);
        // Centres the row around the shift with a step of 2s. For a width of 1000, s is 20, so
        // three cards stand at -40, 0 and 40; being 60 wide, neighbours overlap by 20.
        const Point2 place{2 * i * s - (n - 1) * s + jx, static_cast<float>(jy)};
        if (animated) {
            // Converts the start point into board coordinates, as the card is the board's child.
            card->setPosition(from.x - m_pBoard->getPosition().x, from.y - m_pBoard->getPosition().y);
            card->runMotion(platform::MoveMotion::to(0.5, place));
        } else {
            card->setPosition(place);
        }
    }
}

template <class Rules>
void SheddingGameScene<Rules>::clearCardInBoard()
{
    m_pBoard->removeAllChildren();
    // The list holds its own references, so removing the children does not empty it.
    m_vDealCards.clear();
    // resetGame writes -1 after calling this; in the other order the idle value would be lost.
    m_iBoardType = 0;
}

template <class Rules>
void SheddingGameScene<Rules>::showChiaBai()
{
    m_vDealCards.clear();
    // With no records no chain would start, and nothing else would end the dealing state.
    if (m_vPlayers.empty()) {
        m_bDealing = false;
        return;
    }
    // One chain per record, all starting together, so the seats receive their cards in parallel.
    for (size_t p = 0; p < m_vPlayers.size(); ++p)
        chia1Card(0, static_cast<int>(p));
}

template <class Rules>
void SheddingGameScene<Rules>::chia1Card(int k, int listIndex)
{
    // With four records, chain 3 closes the deal. Should the list have shrunk to three, chain 2
    // meets the first test and chain 3 the second; closing twice is harmless, as the list of
    // flying cards is already empty.
    if (k >= Rules::kHandSize) {
        // Every chain ends on the same frame; the last one closes the deal. Plays laid meanwhile stay.
        if (listIndex + 1 == static_cast<int>(m_vPlayers.size()) || listIndex >= static_cast<int>(m_vPlayers.size())) {
            for (Card* card : m_vDealCards)
                card->removeFromParent();
            m_vDealCards.clear();
            m_bDealing = false;
        }
        return;
    }
    PlayerData* p = m_vPlayers.at(static_cast<size_t>(listIndex));
    // Without a record the card heads for the board's position, which becomes an offset of zero
    // below.
    const Point2 target = p ? Players::spot(p->position) : m_pBoard->getPosition();
    const float w = visible().width, h = visible().height;
    Card* card = SheddingCardManager<Rules>::getCard(kFaceDown);
    card->setContentSize({w * 1.2f / 20, h * 3 / 20});
    m_pBoard->addChild(card);
    // Listed apart from the board's other children so that the end of the deal can remove these
    // cards and leave a play that was laid meanwhile.
    m_vDealCards.pushBack(card);
    const platform::CancelToken::Watch watch = m_token.watch();
    const Point2 to{target.x - m_pBoard->getPosition().x, target.y - m_pBoard->getPosition().y};
    // One card takes about 0.08 seconds, 0.05 for the flight and 0.03 for the pause, so ten cards
    // take about 0.8. The fade ends before the flight does; the unseen cards remain children until
    // the chain that closes the deal removes them.
    card->runMotion(platform::Parallel::create(
        {platform::FadeMotion::to(0.03, 0),
         platform::Sequence::create({platform::MoveMotion::to(0.05, to), platform::DelayMotion::create(0.03),
                                     platform::CallbackStep::create([this, watch, k, listIndex] {
                                         if (watch.alive())
                                             chia1Card(k + 1, listIndex);
                                     })})}));
}

template <class Rules>
void SheddingGameScene<Rules>::onFinish(FinishData* finish)
{
    sound("win");
    m_pFinishData = finish;
    m_bShowingResult = true;
    m_pStatusLabel->setString("");
    bool first = false, second = false;
    if constexpr (Rules::kFinishFlags) {
        first = finish->firstFlag;
        second = finish->secondFlag;
    }
    for (auto* row : finish->rows) {
        // Record and seat are looked up separately because a record may have no widget. Its hand
        // is still updated in that case, before the row is skipped.
        if (PlayerData* p = getPlayerByName(row->name))
            p->hand = row->cards;
        Player* seat = getUiPlayerByName(row->name);
        if (!seat)
            continue;
        // A gain gets an explicit plus sign; zero and losses do not.
        const std::string money = (row->moneyChange > 0 ? "+" : "") + Utils::AddCommas(row->moneyChange);
        seat->clearTexts();
        seat->setNotInTurn();
        seat->initCard();
        seat->showText(1, money);
        // The centre board is tried first. When it has nothing to show for the code, the result
        // goes to the player's seat instead.
        if (!m_pTextBoard->show(row->resultCode, 1.0f, 1.0f, 5, 5, 0))
            seat->showText(row->resultCode, "0", first, second);
    }
    if constexpr (!Rules::kButtonsLiveAfterResult)
        setActionStatus(0);
    const platform::CancelToken::Watch watch = m_token.watch();
    // Leaves the revealed cards in view for four seconds. The tag below is what lets an early deal
    // cancel this step.
    platform::Motion* later = platform::Sequence::create({platform::DelayMotion::create(4), platform::CallbackStep::create([this, watch] {
                                                              if (watch.alive())
                                                                  onShowFinishPoup();
                                                          })});
    later->setTag(kResultMotionTag);
    runMotion(later);
    // Has to be false before the delayed step runs, or its resetGame would return without doing
    // anything.
    m_bPlaying = false;
}

template <class Rules>
void SheddingGameScene<Rules>::onShowFinishPoup()
{
    if (!m_bShowingResult)
        return;  // a new hand already took over the table
    // A requested leave comes before the summary: the table is left without a reset or a popup.
    if (m_bLeaveAfterHand) {
        exitGame();
        return;
    }
    resetGame();
    onShowTongKetPress();
}

template <class Rules>
void SheddingGameScene<Rules>::resetGame()
{
    // Protects a running hand from late calls, such as the end of a seat's result animation.
    if (m_bPlaying)
        return;
    m_pPlayers->initPlayers(m_vPlayers, false);
    m_pInviteButton->setGameRunning(false);
    clearCardInBoard();
    showStartButton();
    m_iBoardType = -1;
    m_bShowingResult = false;
    m_vSelectedCards.clear();
    setActionStatus(0);
    // Back at an idle table, a tournament either has run out, which is announced now, or its
    // remaining time is asked for again to correct the local countdown.
    if (inTour()) {
        if (GVariables::timeTour <= 0)
            alert(kTourOver, 12);
        else
            requestTimeTour();
    }
}

template <class Rules>
bool SheddingGameScene<Rules>::onXinThoiPress()
{
    sound("click");
    if (m_bIsPlayer && m_bPlaying) {
        // A second press withdraws the request. The change is told to the table as an ordinary
        // chat line, and true means that the wish was changed, not that it is now on.
        m_bLeaveAfterHand = !m_bLeaveAfterHand;
        onSendChat(m_bLeaveAfterHand ? "Hết ván xin thôi!" : "Bỏ xin thôi!");
        return true;
    }
    // The two notices are independent, so a watcher at an idle table gets both.
    if (!m_bPlaying)
        alert("Ván chơi chưa bắt đầu!");
    if (!m_bIsPlayer)
        alert("Bạn không phải người chơi!");
    return false;
}

template <class Rules>
void SheddingGameScene<Rules>::onShowTongKetPress()
{
    sound("click");
    // No result exists until a hand has finished while this table was open.
    if (!m_pFinishData) {
        alert("Chưa có thông tin ván đánh");
        return;
    }
    // The summary can be asked for by button while the automatic one is open; removing the old
    // popup first keeps a single one.
    removeChildByTag(kSummaryTag);
    openPopup(new SheddingFinishPopup<Rules>(m_pFinishData.get()), kSummaryTag);
}

template class SheddingGameScene<SamRules>;
template class SheddingGameScene<TlmnRules>;
