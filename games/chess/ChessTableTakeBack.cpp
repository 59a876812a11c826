#include "games/chess/ChessTable.h"

#include <cmath>

#include "core/Singleton.h"
#include "games/chess/ChessConst.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessTableShared.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/SpritePiece.h"
#include "platform/base/DebugLog.h"
#include "platform/motion/MoveMotion.h"

using namespace platform;
using namespace chess_table;

namespace {

constexpr const char* kUndoAnswerKey = "undoAnswer";
constexpr const char* kUndoAskKey = "undoAsk";
constexpr const char* kNoMoveText = "Chưa có nước đi để xin đi lại.";

}  // namespace

// --- take-back

template <class Traits>
void ChessTable<Traits>::askUndo()
{
    // Only a seated player whose opponent is to move, and only once a move has been made.
    if (m_bIsSpectator || m_iState != kPlaying || m_bMyTurn || m_bUndoPending)
        return;
    if (!m_board.lastMove()) {
        toast(kNoMoveText, 2.0f);
        return;
    }
    m_bUndoPending = true;
    m_bUndoAsked = true;
    toast(Traits::kUndoAskText, 2.0f);
    Singleton<typename Traits::Request>::getInstance()->sendUndo();
    unschedule(kUndoAskKey);
    scheduleOnce(kUndoAskKey, [this](float) {
        if (!m_bUndoPending || !m_bUndoAsked)
            return;
        endUndoRequest();
        toast(Traits::kUndoRefusedText, 2.0f);
    }, static_cast<float>(kUndoAskSeconds));
}

template <class Traits>
void ChessTable<Traits>::onAcceptUndo()
{
    if (m_bIsSpectator || m_iState != kPlaying)
        return;
    if (m_pUndoDialog) {
        Retained<XinThua> old = m_pUndoDialog;
        m_pUndoDialog.reset();
        old->onClose();
    }
    m_bUndoPending = true;
    m_bUndoAsked = false;
    const int serial = ++m_iUndoSerial;
    m_pUndoDialog = XinThua::create("Xác nhận xin đi lại.", XinThua::kUndoConsent);
    m_pUndoDialog->setSelectedItemLayer(this);
    openPopup(m_pUndoDialog.get());
    unschedule(kUndoAnswerKey);
    scheduleOnce(kUndoAnswerKey, [this, serial](float) {
        if (serial != m_iUndoSerial || !m_bUndoPending || m_bUndoAsked)
            return;  // answered already, or a later request owns the dialog
        m_bUndoPending = false;
        if (m_pUndoDialog) {
            Retained<XinThua> dialog = m_pUndoDialog;
            m_pUndoDialog.reset();
            dialog->onClose();
        }
        Singleton<typename Traits::Request>::getInstance()->sendUndoAnswer(false);
    }, static_cast<float>(kUndoAnswerSeconds));
}

template <class Traits>
void ChessTable<Traits>::onXinThuaItemLayerIdx(int)
{
    m_bUndoPending = false;
    unschedule(kUndoAnswerKey);
    m_pUndoDialog.reset();  // it closes itself after the report
}

template <class Traits>
void ChessTable<Traits>::endUndoRequest()
{
    m_bUndoPending = false;
    m_bUndoAsked = false;
    unschedule(kUndoAnswerKey);
    unschedule(kUndoAskKey);
    if (m_pUndoDialog) {
        Retained<XinThua> dialog = m_pUndoDialog;
        m_pUndoDialog.reset();
        dialog->onClose();
    }
}

template <class Traits>
void ChessTable<Traits>::onUndo(DataUndo* data)
{
    if (!data)
        return;
    endUndoRequest();
    m_bMoveSent = false;
    unschedule(kMoveReplyKey);
    if (!data->accepted) {
        toast(Traits::kUndoRefusedText, 2.0f);
        return;
    }
    if (m_iState != kPlaying || !m_board.hasBoard())
        return;
    removeSuggest();
    m_iMoveCountdown = m_pTableData && m_pTableData->info ? m_pTableData->info->moveTime : 0;
    const ChessMoveRecord* last = m_board.lastMove();
    std::optional<ChessMoveRecord> record;
    if (!last) {
        // A move made before this board was set up (a rejoin): the answer names the piece,
        // the cell it goes back to and the piece it gives back.
        const int32_t restoredId = data->restored ? data->restoredId : 0;
        if (isChariot(restoredId))
            bindSoldiers(false);
        record = m_board.takeBackUnrecorded(data->pieceId, data->valueA, data->valueB, restoredId);
        if (!record)
            DebugLog::warn("ChessTable: a take-back of piece %d to (%d, %d) does not fit the board", data->pieceId,
                           data->valueA, data->valueB);
    } else {
        if constexpr (Traits::kCoUp) {
            if (last->revealedId != 0) {
                // A reveal is not taken back on this board: only the turn and the move clock change.
                m_board.dropLastMove();
                m_bMyTurn = !m_bMyTurn;
                return;
            }
        }
        // The binding looks at the lost chariot before it comes back.
        if (last->capturedSlot >= 0 && isChariot(last->capturedId))
            bindSoldiers(false);
        record = m_board.takeBack();
    }
    if (!record) {
        m_bMyTurn = !m_bMyTurn;
        return;
    }
    Piece* mover = m_board.pieceAtSlot(record->moverSlot);
    const Display* from = m_board.getDisplay(record->from.x, record->from.y);
    const Display* to = m_board.getDisplay(record->to.x, record->to.y);
    if (mover->sprite)
        mover->sprite->runMotion(MoveMotion::to(0.2, {std::trunc(from->x), std::trunc(from->y)}));
    placeMarker(*from);
    if (Piece* back = m_board.pieceAtSlot(record->capturedSlot)) {
        if (back->sprite)
            back->sprite->setPosition(std::trunc(to->x), std::trunc(to->y));
        else
            m_board.addPieceSprite(back, ChessConst::pictureOf(back->id), this, pieceWidth());
        const int32_t tallyId = Traits::kCoUp && data->restored ? data->restoredId : back->id;
        if (!m_bIsSpectator)
            updatePieceMap(tallyId, true, back->color);
    }
    m_bMyTurn = mover->color == myColor();  // the side that moved plays again
    m_iSelectedSlot = -1;
    m_iLastHintedSlot = -1;
    showClocks();
}

// The members above for both boards; the class itself is instantiated with the set-up.
#define CHESS_TABLE_MEMBERS(T) \
    template void ChessTable<T>::askUndo(); \
    template void ChessTable<T>::onAcceptUndo(); \
    template void ChessTable<T>::onXinThuaItemLayerIdx(int); \
    template void ChessTable<T>::endUndoRequest(); \
    template void ChessTable<T>::onUndo(DataUndo* data);
CHESS_TABLE_MEMBERS(CoTuongTableTraits)
CHESS_TABLE_MEMBERS(CoUpTableTraits)
#undef CHESS_TABLE_MEMBERS
