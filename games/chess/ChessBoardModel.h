#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "games/chess/BoardCell.h"
#include "games/chess/ChessMoveRecord.h"
#include "games/chess/ChessRules.h"
#include "games/chess/Display.h"
#include "games/chess/Location.h"
#include "games/chess/SpritePiece.h"
#include "platform/view/Geometry.h"
#include "platform/view/ViewElement.h"

// The board both chess tables keep: 90 cells, the marks on them, the 32 pieces, and
// the move rules that give the hints. The server referees; nothing here tests check.
// Every lookup answers none for a cell off the board, a missing piece or no board at all.
template <class Rules>
class ChessBoardModel {
public:
    using Piece = typename Rules::Piece;
    static constexpr int kCells = 90;
    static constexpr int kPieces = 32;

    ChessBoardModel();
    ChessBoardModel(const ChessBoardModel&) = delete;
    ChessBoardModel& operator=(const ChessBoardModel&) = delete;

    // --- setting up and clearing
    void initBoard();                              // 90 displays, every cell −1, no pieces, no history
    void initPiece();                              // the 32 records in board order, on no cell yet
    void initPositionBoard(int zone);              // both, then every piece on its start cell
    // A running game: the board, nothing on it until placed. A seated player's own snapshot
    // types its pieces by kind; an onlooker's by the type table (its generals move as soldiers).
    void beginSnapshot(int zone, bool seated = false);
    bool placeSnapshotPiece(int32_t id, int64_t x, int64_t y, bool open);  // false: skipped, nothing changed
    void clear();                                  // no board until the next set-up
    bool hasBoard() const { return m_bHasBoard; }

    // --- lookups
    static bool inBoard(int64_t index);
    static bool inBoard(int64_t x, int64_t y);
    static bool inBoard(const Location* location);
    Display* getDisplay(int64_t x, int64_t y);
    Display* getDisplayByLocation(const Location* location);
    BoardCell* getCell(int64_t x, int64_t y);
    Piece* getPieceAt(int64_t x, int64_t y);       // honours the −1 mark; first uncaptured in board order
    Piece* getPieceAt(const Location* location);
    Piece* getPieceById(int32_t id);               // captured pieces too
    Piece* getPieceById(int32_t id, bool open) requires Rules::kFaceDown;  // tells revealed twins apart
    Piece* pieceAtSlot(int index);                 // boardPieces[index]; none for an empty slot
    int slotOf(const Piece* piece) const;          // −1 when the piece is not on this board
    const Location* getLocationOfPiece(const Piece* piece) const;
    static bool CheckColor(const Piece* a, const Piece* b);

    // --- move rules (hints only)
    std::vector<Display*> getAvailableMove(const Piece* piece);  // in candidate order
    bool CanMoveTo(const Location* target, const Piece* piece) const;
    bool checkMoveTo(int32_t x, int32_t y, const Piece* piece) const;

    // --- the Vip zone's edge soldiers (Cờ tướng); every test passes outside zone 2
    bool checkPointSpecial(const Location* location) const;
    bool checkMovePieceSolider(const Piece* piece) const;
    bool checkPieceMoveToLocalation(const Location* target) const;
    void setStatusSoliderBound(bool free, bool isSpectator, bool isOwner) requires Rules::kVipSoldiers;
    bool soldiersFree() const { return m_bSoldiersFree; }
    int zone() const { return m_iZone; }

    // --- pictures: the board drops them with its pieces (set-up, clear)
    // The piece's sprite at z-order 1 on parent, pieceWidth wide, on its cell's point cut to
    // whole numbers (parked when captured), its slot as index. None when the image is
    // missing: the piece then stays without a picture and the table goes on without it.
    SpritePiece* addPieceSprite(Piece* piece, const std::string& picture, platform::ViewElement* parent,
                                float pieceWidth);
    static constexpr platform::Point2 kSpriteParking{-100.0f, -100.0f};  // where captured pieces wait

    // --- face-down pieces (Cờ úp)
    void swapPiece(Piece* piece, int32_t realId) requires Rules::kFaceDown;  // the sprite shows the real piece
    static std::string swapPieceSprite(int32_t id);  // "" for an unknown id

    // --- echoed moves and take-backs
    std::optional<ChessMoveRecord> movePiece(Piece* piece, int64_t x, int64_t y, int32_t revealAs = 0);
    std::optional<ChessMoveRecord> takeBack();     // the newest move, undone exactly; none when there is none
    void dropLastMove();                           // forgets the newest move and leaves the board as it is
    // A take-back of a move this board never saw (it was set up from a snapshot since): the
    // standing piece moverId (Cờ úp: face up) goes back to the free cell (fromX, fromY) and
    // restoredId, when not 0, comes back face up on the cell it left. None: nothing changed.
    std::optional<ChessMoveRecord> takeBackUnrecorded(int32_t moverId, int64_t fromX, int64_t fromY,
                                                      int32_t restoredId);
    const ChessMoveRecord* lastMove() const { return m_vHistory.empty() ? nullptr : &m_vHistory.back(); }
    size_t historySize() const { return m_vHistory.size(); }
    static constexpr size_t kHistoryLimit = 512;   // the oldest go first; only recent moves are ever taken back

private:
    int cellIndex(int64_t x, int64_t y) const;     // −1 off the board or without a board
    int pieceSlotAt(int32_t x, int32_t y) const;   // getPieceAt as a slot
    int standingSlot(const Display* display, int skipSlot) const;  // ignores the marks
    bool occupied(int32_t x, int32_t y) const { return pieceSlotAt(x, y) >= 0; }
    bool holdsSameColour(const Location& target, const Piece* piece) const;
    int piecesBetween(const Location& a, const Location& b) const;  // on one line, ends excluded
    bool onDisplay(const Piece& piece, const Display& display) const;
    bool generalMayGo(const Location& target, const Piece* piece) const;
    void pushCandidate(std::vector<Display*>& out, int32_t x, int32_t y, const Piece* piece);
    void dropSprites();                            // off the screen, before their records go

    std::array<Display, kCells> m_vDisplays;          // index x·10 + y
    std::array<BoardCell, kCells> m_vCells;           // index x·10 + y
    std::array<std::optional<Piece>, kPieces> m_vBoardPieces;  // empty slots only after a Cờ úp snapshot
    std::deque<ChessMoveRecord> m_vHistory;
    bool m_bHasBoard = false;
    bool m_bSoldiersFree = false;                     // bound until the table frees them
    int m_iZone = 0;
    int m_iSnapshotCount = 0;                         // elements placed by the current snapshot
    bool m_bSeatedSnapshot = false;                   // the current snapshot is a seated player's
};

using CoTuongBoardModel = ChessBoardModel<CoTuongRules>;
using CoUpBoardModel = ChessBoardModel<CoUpRules>;
