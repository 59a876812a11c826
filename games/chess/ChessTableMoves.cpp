/*
 * Runs a game from its start message to its last move: touches, moves, tallies and clocks. A touch
 * selects a piece and draws hints, and a touch on a hint sends a move to the server. The board
 * itself changes when the server's echo reaches onPieceMove(), which also sets the turn, corrects
 * the clocks and lifts the m_bMoveSent lock. A one-second timer drives updateTime(), which counts
 * the clocks down during play and runs the result countdown after it.
 */
#include "games/chess/ChessTable.h"

#include <cmath>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/chess/CT_ShowEff.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessTableShared.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessTimer.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "platform/base/DebugLog.h"
#include "platform/motion/MoveMotion.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"

using namespace platform;
using namespace chess_table;

namespace {

constexpr const char* kClockKey = "updateTime";
constexpr const char* kSlowMoveText = "Mạng chậm, nước đi chưa được xác nhận.";

}  // namespace

// --- the game

template <class Traits>
void ChessTable<Traits>::onUserStart(UserStart* data)
{
    if (!data)
        return;
    // A result still pending belongs to the game before: it goes, and its board with it.
    closeResult();
    // reset() puts the state back to kWaiting and clears the board, so it has to run before the
    // new game's state is set below.
    if (m_bFinished || m_board.hasBoard())
        reset();
    if (m_pStartButton)
        m_pStartButton->setVisible(false);

    const bool owner = m_iSide != kSideOther;  // onlookers take the owner's arrangement
    layOutTallies();
    m_pOtherPanel->setKickVisible(false);
    m_pOwnerPanel->setReady(false);
    m_pOtherPanel->setReady(false);

    m_iState = kPlaying;
    m_bFinished = false;
    m_bResultClosed = false;
    m_iResultCountdown = Traits::kResultCountdown;
    m_bMoveSent = false;
    endUndoRequest();
    SoundManager::playSound("start", "");

    const InforTable* info = m_pTableData ? m_pTableData->info.get() : nullptr;
    // Without table data the clocks start from 0.
    m_iMoveCountdown = info ? info->moveTime : 0;
    m_iMyTime = m_iOtherTime = info ? info->totalTime : 0;
    addEventTimer();
    showClocks();

    // An onlooker sees the game as the owner does, so for an onlooker m_bMyTurn means that the
    // owner is to move.
    const int32_t viewer = m_bIsSpectator ? (m_pTableData ? m_pTableData->ownerId : 0) : GVariables::m_iSfsId;
    m_bMyTurn = data->firstUserId == viewer;
    setUpBoard(owner);
    m_bHintsShown = false;
    m_bMaySelect = true;
    bindSoldiers(false);
}

// Boards with a top tally show both tallies to everyone, with opposite colour flags. The others
// have just the bottom one, for seated players. Clearing m_tally belongs here, because a rejoin
// lays out the tallies and then counts the captures anew.
template <class Traits>
void ChessTable<Traits>::layOutTallies()
{
    const bool owner = m_iSide != kSideOther;
    if constexpr (Traits::kTopTally) {
        m_pBottomTally->create(1, owner);
        m_pTopTally->create(0, !owner);
        m_pBottomTally->setVisible(true);
        m_pTopTally->setVisible(true);
    } else {
        m_pBottomTally->setVisible(!m_bIsSpectator);  // an onlooker has no tally
        if (!m_bIsSpectator)
            m_pBottomTally->create(1, owner);
    }
    m_tally.reset();
}

// Does nothing on boards whose rules lack kVipSoldiers; the cast keeps the parameter used when
// that branch is compiled out.
template <class Traits>
void ChessTable<Traits>::bindSoldiers(bool free)
{
    if constexpr (Traits::Rules::kVipSoldiers)
        m_board.setStatusSoliderBound(free, m_bIsSpectator, m_iSide == kSideOwner);
    (void)free;
}

template <class Traits>
bool ChessTable<Traits>::onTouchBegan(const Point2& point)
{
    if (m_iState != kPlaying)
        return true;  // the board claims every touch that reaches it
    // One action per touch: a hint drawn by this touch's selection is never hit by it too.
    if (m_bMaySelect && m_bHintsShown) {
        // Capture hints are tried before pieces, so a touch on a piece that can be taken sends the
        // move instead of selecting that piece.
        if (SuggestSprite* hint = m_hints.captureHintAt(point)) {
            sendMove(hint->getX(), hint->getY());
            return true;
        }
        if (Piece* piece = pieceUnder(point)) {
            selectPiece(piece);
            return true;
        }
    }
    // Reached with hints drawn when the touch met neither a capture hint nor a piece, or when
    // selecting is barred: this is the way to the remaining hints.
    if (m_bHintsShown) {
        if (SuggestSprite* hint = m_hints.hintAt(point)) {
            sendMove(hint->getX(), hint->getY());
            return true;
        }
    }
    if (m_bMaySelect && !m_bIsSpectator)
        if (Piece* piece = pieceUnder(point))
            selectPiece(piece);
    return true;
}

// Touching the same piece again keeps the hints already drawn. Any piece can be selected, the
// opponent's too; createSuggest() then removes the old hints and draws none. onPieceMove() sets
// m_iLastHintedSlot to -1, so that the same piece gets fresh hints after a move.
template <class Traits>
void ChessTable<Traits>::selectPiece(Piece* piece)
{
    const int slot = m_board.slotOf(piece);
    if (slot < 0)
        return;
    m_iSelectedSlot = slot;
    parkMarker();
    if (slot != m_iLastHintedSlot) {
        m_iLastHintedSlot = slot;
        createSuggest();
    }
}

template <class Traits>
bool ChessTable<Traits>::checkSuggest(const Piece* piece) const
{
    if (!piece || !m_bMyTurn || (m_iSide != kSideOwner && m_iSide != kSideOther))
        return false;
    // The owner plays the light pieces, whose color is true. For the other side the comparison on
    // the right is false, which matches dark pieces.
    return piece->color == (m_iSide == kSideOwner);
}

template <class Traits>
void ChessTable<Traits>::createSuggest()
{
    removeSuggest();
    Piece* piece = selectedPiece();
    if (!checkSuggest(piece))
        return;
    m_hints.showMoves(m_board, piece);
    m_bHintsShown = true;
    m_bMaySelect = true;
}

template <class Traits>
void ChessTable<Traits>::removeSuggest()
{
    m_hints.removeSuggest();
    m_bHintsShown = false;
}

// Only asks the server: no piece moves here. m_bMoveSent blocks further moves until the echo, a
// take-back answer or the end of the game clears it.
template <class Traits>
void ChessTable<Traits>::sendMove(int32_t x, int32_t y)
{
    Piece* piece = selectedPiece();
    if (m_bMoveSent || !piece)
        return;
    auto* request = Singleton<typename Traits::Request>::getInstance();
    // Cờ úp also sends whether the piece lies open, as the echo finds its piece by id and face
    // together.
    if constexpr (Traits::kCoUp)
        request->sendMove(piece->id, x, y, piece->open);
    else
        request->sendMove(piece->id, x, y);
    m_bMoveSent = true;
    // The move stays sent until its echo or a refusal; a silent server is told, not guessed.
    unschedule(kMoveReplyKey);
    scheduleOnce(kMoveReplyKey, [this](float) {
        if (m_bMoveSent)
            toast(kSlowMoveText, 2.5f);
    }, static_cast<float>(kMoveReplySeconds));
}

template <class Traits>
void ChessTable<Traits>::onPieceMove(MoveData* data)
{
    if (!data || !m_board.hasBoard() || m_iState != kPlaying)
        return;  // no board to move on
    bool wasOpen = true;
    if constexpr (Traits::kCoUp)
        wasOpen = data->wasOpen;
    Piece* mover = standingPiece(data->pieceId, wasOpen);
    if (!mover) {
        DebugLog::warn("ChessTable: echoed move of piece %d, which is not on the board", data->pieceId);
        return;
    }
    // The turn follows the colour that moved, so a lost or doubled echo cannot invert it.
    const bool moverIsMine = mover->color == myColor();
    // The turn is set before showClocks(), which uses it to choose the clock that shows the move
    // time.
    m_bMyTurn = !moverIsMine;
    m_iMoveCountdown = m_pTableData && m_pTableData->info ? m_pTableData->info->moveTime : 0;
    (moverIsMine ? m_iMyTime : m_iOtherTime) = data->timeLeft;
    removeSuggest();
    m_bMaySelect = true;
    m_iLastHintedSlot = -1;
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    showClocks();

    // 0 stands for no reveal; the true id is passed on only when the echo says that the piece was
    // turned over.
    int32_t revealAs = 0;
    if constexpr (Traits::kCoUp)
        if (data->revealed)
            revealAs = data->realId;
    const std::optional<ChessMoveRecord> record = m_board.movePiece(mover, data->x, data->y, revealAs);
    if (!record)
        return;  // a target off the board: only the turn and the clocks change
    // A record means that the target cell was accepted, so its display can be used without a null
    // test.
    const Display* target = m_board.getDisplay(data->x, data->y);
    if (mover->sprite)
        mover->sprite->runMotion(MoveMotion::to(0.1, {std::trunc(target->x), std::trunc(target->y)}));
    placeMarker(*target);
    m_iSelectedSlot = record->moverSlot;

    if (Piece* taken = m_board.pieceAtSlot(record->capturedSlot)) {
        if (taken->sprite) {
            // A motion still running would carry the sprite away from the parking place, so it is
            // stopped first.
            taken->sprite->stopAllMotions();
            taken->sprite->setPosition(Board::kSpriteParking);
        }
        if (isChariot(taken->id) && !moverIsMine)
            bindSoldiers(true);  // the opponent took one of ours: the edge soldiers go free
        // Cờ úp names the true id of a piece taken face down; Cờ tướng's board id is the truth.
        const int32_t tallyId = Traits::kCoUp ? data->capturedId : taken->id;
        if (!m_bIsSpectator)
            updatePieceMap(tallyId, false, taken->color);
        SoundManager::playSound("coup_eat", "cu/");
    } else {
        SoundManager::playSound("coup_move", "cu/");
    }
    if (data->check && m_pCheckEffect && m_pBoardSprite) {
        m_pCheckEffect->ShowOff(CT_ShowEff::kCheck, 441, 136, 1, 1, 0, 0, 0);
        // The board's x is its left edge, so half the drawn width leads to its middle: a picture
        // 800 wide at scale 0.5 is drawn 400 wide, and the effect goes 200 to the right of that
        // edge.
        const float drawnWidth = m_pBoardSprite->getContentSize().width * m_pBoardSprite->getScaleX();
        m_pCheckEffect->setPosition(m_pBoardSprite->getPosition().x + drawnWidth / 2, visible().height / 2);
    }
}

template <class Traits>
void ChessTable<Traits>::updatePieceMap(int32_t id, bool undo, bool color)
{
    m_tally.updatePieceMap(id, undo, color, m_pBottomTally, m_pTopTally);
}

// --- clocks

template <class Traits>
void ChessTable<Traits>::addEventTimer()
{
    // A timer already running is left as it is, so callers may ask again without doubling the tick
    // or shifting its beat.
    if (!isScheduled(kClockKey))
        schedule(kClockKey, [this](float) { updateTime(); }, 1.0f);
}

template <class Traits>
void ChessTable<Traits>::removeEventTimer()
{
    unschedule(kClockKey);  // the tournament tick and the take-back timers keep running
}

// updateTime() goes on counting below zero, but negative values are not drawn, so a clock that ran
// out stays at 0.
template <class Traits>
void ChessTable<Traits>::showClocks()
{
    if (m_iMoveCountdown >= 0)
        (m_bMyTurn ? m_pMyClock : m_pOtherClock)->showMove(m_iMoveCountdown);
    if (m_iMyTime >= 0)
        m_pMyClock->showTotal(m_iMyTime);
    if (m_iOtherTime >= 0)
        m_pOtherClock->showTotal(m_iOtherTime);
}

template <class Traits>
void ChessTable<Traits>::updateTime()
{
    // Both clocks stand still while a take-back is pending. Otherwise one tick takes a second from
    // the move and one from the side to move: with 60 for the move, 600 for me and my turn, it
    // leaves 59 and 599, and the other total is untouched.
    if (m_iState == kPlaying && !m_bUndoPending) {
        --m_iMoveCountdown;
        --(m_bMyTurn ? m_iMyTime : m_iOtherTime);
        showClocks();  // the server ends a game on time, never the client
    }
    if (!m_bFinished || !m_pResult)
        return;
    --m_iResultCountdown;
    // The final position stays in view until this tick. reset() then clears the board but leaves
    // m_bFinished and m_pResult alone, so the countdown goes on under the visible screen.
    if (m_iResultCountdown == kResultShownAt) {
        m_pResult->setVisible(true);
        reset();
    }
    if (!m_bResultClosed && m_iResultCountdown >= 0 && m_pResult->getTextCountDown())
        m_pResult->getTextCountDown()->setString(std::to_string(m_iResultCountdown));
    if (m_iResultCountdown > 0)
        return;
    // Countdown over: the screen is closed by the table, and with no game or result left the tick
    // is removed as well.
    closeResult();
    removeEventTimer();
    if (m_bTourClockRunning && m_iTourSeconds <= 0)
        toLobby();  // the tournament is over for this player
}

// The members above for both boards; the class itself is instantiated with the set-up.
#define CHESS_TABLE_MEMBERS(T) \
    template void ChessTable<T>::onUserStart(UserStart* data); \
    template void ChessTable<T>::layOutTallies(); \
    template void ChessTable<T>::bindSoldiers(bool free); \
    template bool ChessTable<T>::onTouchBegan(const Point2& point); \
    template void ChessTable<T>::selectPiece(Piece* piece); \
    template bool ChessTable<T>::checkSuggest(const Piece* piece) const; \
    template void ChessTable<T>::createSuggest(); \
    template void ChessTable<T>::removeSuggest(); \
    template void ChessTable<T>::sendMove(int32_t x, int32_t y); \
    template void ChessTable<T>::onPieceMove(MoveData* data); \
    template void ChessTable<T>::updatePieceMap(int32_t id, bool undo, bool color); \
    template void ChessTable<T>::addEventTimer(); \
    template void ChessTable<T>::removeEventTimer(); \
    template void ChessTable<T>::showClocks(); \
    template void ChessTable<T>::updateTime();
// Helpers such as showClocks() and bindSoldiers() are listed too, because the take-back and
// seating code in other files calls them.
CHESS_TABLE_MEMBERS(CoTuongTableTraits)
CHESS_TABLE_MEMBERS(CoUpTableTraits)
#undef CHESS_TABLE_MEMBERS
