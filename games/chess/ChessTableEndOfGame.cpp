/*
 * Ends a game on either board and takes the table back to waiting. onFinish() books money and
 * experience, prepares a hidden result screen and starts the one-second clock, whose updateTime()
 * later shows the screen and calls reset(). m_iState turns to kWaiting as soon as the game ends,
 * while m_bFinished, m_pResult and m_iResultCountdown carry the result phase. closeResult() closes
 * the screen from the table's side; onSelectedCloseTK() takes the screen's own report.
 */
#include "games/chess/ChessTable.h"

#include "core/GVariables.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessConst.h"
#include "games/chess/ChessTableShared.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessTimer.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/PieceEatMap.h"

using namespace platform;
using namespace chess_table;

// The member is emptied before onClose() runs, so code that comes back into the table meanwhile
// finds no result to close again. The local reference keeps the screen alive until the call
// returns.
template <class Traits>
void ChessTable<Traits>::closeResult()
{
    if (!m_pResult)
        return;
    Retained<TongKet> result = m_pResult;
    m_pResult.reset();
    result->onClose();
}

template <class Traits>
void ChessTable<Traits>::onSelectedCloseTK()
{
    m_pResult.reset();  // the screen closes itself after this report
    m_bResultClosed = true;
    removeEventTimer();
    // updateTime() may have cleared the board already, or a new game may be running; in both cases
    // nothing is reset.
    if (m_iState == kWaiting && m_board.hasBoard())
        reset();
}

template <class Traits>
void ChessTable<Traits>::reset()
{
    clearBoard();
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    m_pBottomTally->setVisible(false);
    if (m_pTopTally)
        m_pTopTally->setVisible(false);
    m_tally.reset();
    m_bHintsShown = false;
    m_bMaySelect = true;
    // The state has to be kWaiting before initButtonBoard(), which returns at once in any other
    // state.
    m_iState = kWaiting;
    initButtonBoard(m_iSide);
    m_iMoveCountdown = m_iMyTime = m_iOtherTime = 0;
    m_pMyClock->showTotal(0);
    m_pMyClock->showMove(0);
    m_pOtherClock->showTotal(0);
    m_pOtherClock->showMove(0);
    endUndoRequest();
    if (m_iSide == kSideOwner && GVariables::m_iCurrentZone != 3 && m_pOtherPanel->isVisible())
        m_pOtherPanel->setKickVisible(true);
}

// --- end of a game

template <class Traits>
void ChessTable<Traits>::onFinish(FinishData* data)
{
    // A second finish message finds kWaiting and leaves, so the amounts are not added twice.
    if (!data || m_iState == kWaiting)
        return;
    m_iState = kWaiting;
    removeSuggest();
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    endUndoRequest();

    // If the winner's name fits neither seat, both stay null and no panel changes.
    Avatar* winner = nullptr;
    Avatar* loser = nullptr;
    if (m_sOwnerName == data->winnerName) {
        winner = m_pOwnerPanel;
        loser = m_pOtherPanel;
    } else if (m_sOtherName == data->winnerName) {
        winner = m_pOtherPanel;
        loser = m_pOwnerPanel;
    }
    // Both amounts are signed changes: the loser's is negative and is added like the winner's.
    if (winner)
        winner->updateDataAvatar(winner->getMoney() + data->winnerMoney, winner->getLevel() + data->winnerExp);
    if (loser)
        loser->updateDataAvatar(loser->getMoney() + data->loserMoney, loser->getLevel() + data->loserExp);

    data->iWon = false;
    if (!m_bIsSpectator && !m_sOwnName.empty()) {
        const bool won = m_sOwnName == data->winnerName;
        const bool lost = m_sOwnName == data->loserName;
        data->iWon = won;
        if constexpr (Traits::kProfileAtFinish) {
            if (won)
                GVariables::selfInfo->money += data->winnerMoney;
            else if (lost)
                GVariables::selfInfo->money += data->loserMoney;
            GVariables::selfInfo->name = m_sOwnName;
        }
    }

    if constexpr (Traits::kCoUp) {
        // The list names no cells: each id goes to the next face-down piece of its colour.
        for (int32_t id : data->hiddenIds) {
            if (!ChessConst::isKnownId(id))
                continue;
            for (int s = 0; s < Board::kPieces; ++s) {
                Piece* piece = m_board.pieceAtSlot(s);
                if (piece && !piece->eaten && !piece->open && piece->color == ChessConst::isLightId(id)) {
                    m_board.swapPiece(piece, id);
                    break;
                }
            }
        }
    }

    // The old screen goes before the new one takes m_pResult. A close report arriving now would
    // set m_bResultClosed and remove the timer, so both are set up afterwards.
    closeResult();
    m_pResult = TongKet::create(data);
    m_pResult->setSelectedCloseTK(this);
    openPopup(m_pResult.get());
    m_pResult->setVisible(false);  // shown a few seconds on, when the board is cleared
    m_bFinished = true;
    m_bResultClosed = false;
    m_iResultCountdown = Traits::kResultCountdown;
    addEventTimer();
}

// The members above for both boards; the class itself is instantiated with the set-up.
#define CHESS_TABLE_MEMBERS(T) \
    template void ChessTable<T>::closeResult(); \
    template void ChessTable<T>::onSelectedCloseTK(); \
    template void ChessTable<T>::reset(); \
    template void ChessTable<T>::onFinish(FinishData* data);
// The bodies live in this .cpp file, so each board needs them instantiated here; a member added
// above without its line in the macro can fail to link when another file calls it.
CHESS_TABLE_MEMBERS(CoTuongTableTraits)
CHESS_TABLE_MEMBERS(CoUpTableTraits)
#undef CHESS_TABLE_MEMBERS
