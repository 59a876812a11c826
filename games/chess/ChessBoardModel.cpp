/*
 * Keeps a board as linked tables: piece slots, cells holding the id that stands there, screen
 * points and a bounded move history. A standing piece's display pointer says where it is, and that
 * cell's pieceId must agree; -1 means empty. The board is set up by initPositionBoard, or by
 * beginSnapshot followed by placeSnapshotPiece. CanMoveTo judges a move, while movePiece applies
 * one without asking it. takeBack undoes from the history and takeBackUnrecorded works without it.
 * Before setup and after clear, lookups answer null or -1.
 */
#include "games/chess/ChessBoardModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/Singleton.h"
#include "games/chess/ChessConst.h"
#include "games/chess/Position.h"
#include "platform/base/DebugLog.h"

namespace {

constexpr int32_t kDarkGeneral = 141;
constexpr int32_t kLightGeneral = 142;
constexpr uint8_t kBoundOpacity = 122;
constexpr uint8_t kFreeOpacity = 255;

// Takes the type from the table, not from the id's hundreds digit. The two can differ, as they do
// for the generals, so they are not interchangeable.
int32_t typeOf(int32_t id) { return Singleton<ChessConst>::getInstance()->getTypeId(id); }

}  // namespace

template <class Rules>
ChessBoardModel<Rules>::ChessBoardModel()
{
    // Cell (x, y) is entry x * 10 + y, so (8, 9) is entry 89. Each display carries its own
    // location, which lets a display pointer lead back to its cell.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y)
            m_vDisplays[static_cast<size_t>(x * 10 + y)].location = Location{x, y};
}

// --- setting up and clearing

template <class Rules>
void ChessBoardModel<Rules>::initBoard()
{
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y) {
            const auto i = static_cast<size_t>(x * 10 + y);
            // The screen coordinates go back to zero here and must be filled in again before
            // addPieceSprite reads them.
            m_vDisplays[i] = Display{0.0f, 0.0f, Location{x, y}};
            m_vCells[i] = BoardCell{&m_vDisplays[i], -1};
        }
    // Pictures have to leave the tree while the slots still hold them; resetting a slot alone
    // would leave its picture on the board.
    dropSprites();
    for (auto& slot : m_vBoardPieces)
        slot.reset();
    m_vHistory.clear();
    m_iSnapshotCount = 0;
    m_bHasBoard = true;
}

template <class Rules>
void ChessBoardModel<Rules>::initPiece()
{
    // The kind digit gives the type here; the type table would make the generals soldiers.
    const auto& ids = ChessConst::boardOrder();
    dropSprites();
    // Integer division keeps the hundreds: 702 becomes 700. The pieces have no display yet;
    // initPositionBoard links them.
    for (size_t i = 0; i < ids.size(); ++i)
        m_vBoardPieces[i].emplace(ids[i], ChessConst::isLightId(ids[i]), ids[i] / 100 * 100);
}

template <class Rules>
void ChessBoardModel<Rules>::initPositionBoard(int zone)
{
    initBoard();
    initPiece();
    m_iZone = zone;
    const bool vip = Rules::kVipSoldiers && zone == ChessConst::kVipZone;
    for (auto& slot : m_vBoardPieces) {
        const Location at = ChessConst::startCell(slot->id, vip);
        // The index is used untested. That relies on initBoard having set m_bHasBoard, without
        // which cellIndex answers -1, and on startCell naming a cell of the board.
        const int i = cellIndex(at.x, at.y);
        slot->display = &m_vDisplays[static_cast<size_t>(i)];
        m_vCells[static_cast<size_t>(i)].pieceId = slot->id;
    }
}

// Has to run before the placeSnapshotPiece calls: it empties the board, resets their count and
// remembers whether the viewer is seated.
template <class Rules>
void ChessBoardModel<Rules>::beginSnapshot(int zone, bool seated)
{
    m_bSeatedSnapshot = seated;
    if constexpr (Rules::kSnapshotFillsSlots) {
        initBoard();
        m_iZone = zone;
    } else {
        // The 32 records stay; the unlisted ones count as captured on their start cells.
        initPositionBoard(zone);
        // Captured is the starting state that placeSnapshotPiece looks for; it clears the mark as
        // each listed piece arrives and so notices a repeat.
        for (auto& slot : m_vBoardPieces)
            slot->eaten = true;
        // initPositionBoard has just written the starting ids, which would make the cells look
        // taken.
        for (auto& cell : m_vCells)
            cell.pieceId = -1;
    }
}

// Puts one listed piece on the board. False means the entry was refused and nothing changed: off
// the board, unknown id, occupied cell, too many pieces or, where the records are kept, an id
// already placed.
template <class Rules>
bool ChessBoardModel<Rules>::placeSnapshotPiece(int32_t id, int64_t x, int64_t y, bool open)
{
    const int i = cellIndex(x, y);
    if (i < 0 || !ChessConst::isKnownId(id) || m_iSnapshotCount >= kPieces)
        return false;
    BoardCell& cell = m_vCells[static_cast<size_t>(i)];
    if (cell.pieceId != -1)
        return false;  // two pieces on one cell: keep the first
    Piece* piece = nullptr;
    if constexpr (Rules::kSnapshotFillsSlots) {
        // The count doubles as the next free slot. It rises only after a piece is accepted, so
        // refused entries leave no gaps.
        auto& slot = m_vBoardPieces[static_cast<size_t>(m_iSnapshotCount)];
        slot.emplace(id, ChessConst::isLightId(id), typeOf(id));
        piece = &*slot;
        if constexpr (Rules::kFaceDown)
            piece->open = piece->open || open;  // the generals are up whatever the list says
        // Id 305 becomes type 300 here. For a spectator, or for a piece still face down, the type
        // from the table stays.
        if (m_bSeatedSnapshot && piece->open)
            piece->type = id / 100 * 100;  // a player moves these pieces, so they move as what they are
    } else {
        (void)open;
        piece = getPieceById(id);
        if (!piece || !piece->eaten)
            return false;  // listed twice
        piece->eaten = false;
    }
    piece->display = &m_vDisplays[static_cast<size_t>(i)];
    cell.pieceId = id;
    ++m_iSnapshotCount;
    return true;
}

// The displays keep their screen points, but with m_bHasBoard false cellIndex refuses each cell,
// so nothing can be reached through it.
template <class Rules>
void ChessBoardModel<Rules>::clear()
{
    dropSprites();
    for (auto& slot : m_vBoardPieces)
        slot.reset();
    for (auto& cell : m_vCells)
        cell.pieceId = -1;
    m_vHistory.clear();
    m_iSnapshotCount = 0;
    m_bHasBoard = false;
}

template <class Rules>
void ChessBoardModel<Rules>::dropSprites()
{
    for (auto& slot : m_vBoardPieces)
        if (slot && slot->sprite) {
            slot->sprite->removeFromParent();
            slot->sprite.reset();
        }
}

// --- pictures

template <class Rules>
SpritePiece* ChessBoardModel<Rules>::addPieceSprite(Piece* piece, const std::string& picture,
                                                    platform::ViewElement* parent, float pieceWidth)
{
    // slotOf accepts only pointers into this board's own slots, so a null or foreign piece gets no
    // picture.
    const int slot = slotOf(piece);
    if (slot < 0 || !parent)
        return nullptr;
    // The old picture goes before the new one is loaded; if loading fails, the piece is left
    // without a picture.
    if (piece->sprite) {
        piece->sprite->removeFromParent();
        piece->sprite.reset();
    }
    SpritePiece* sprite = SpritePiece::create(picture, slot);
    if (!sprite) {
        platform::DebugLog::warn("ChessBoard: no picture \"%s\" for piece %d; it is left off the screen",
                                 picture.c_str(), piece->id);
        return nullptr;
    }
    const float imageWidth = sprite->getContentSize().width;
    // An image 80 wide with pieceWidth 60 gets the scale 0.75; one without width is left unscaled.
    if (imageWidth > 0.0f)
        sprite->setScale(pieceWidth / imageWidth);
    // A captured piece keeps the display of its last cell, where its taker may now stand, so its
    // picture is parked instead of placed there.
    if (piece->eaten || !piece->display)
        sprite->setPosition(kSpriteParking);
    else
        sprite->setPosition(std::trunc(piece->display->x), std::trunc(piece->display->y));
    parent->addChild(sprite, 1);
    piece->sprite = sprite;
    return sprite;
}

// --- lookups

template <class Rules>
bool ChessBoardModel<Rules>::inBoard(int64_t index) { return Position::inBoard(index); }

template <class Rules>
bool ChessBoardModel<Rules>::inBoard(int64_t x, int64_t y) { return Position::inBoard(x, y); }

template <class Rules>
bool ChessBoardModel<Rules>::inBoard(const Location* location)
{
    return location && Position::inBoard(location->x, location->y);
}

// The one gate from coordinates to an array index. The range is tested on the 64-bit values before
// the cast, and on both axes: (4, 10) would otherwise come out as 50, which is cell (5, 0).
template <class Rules>
int ChessBoardModel<Rules>::cellIndex(int64_t x, int64_t y) const
{
    if (!m_bHasBoard || !Position::inBoard(x, y))
        return -1;
    return static_cast<int>(x * 10 + y);
}

template <class Rules>
Display* ChessBoardModel<Rules>::getDisplay(int64_t x, int64_t y)
{
    const int i = cellIndex(x, y);
    return i < 0 ? nullptr : &m_vDisplays[static_cast<size_t>(i)];
}

template <class Rules>
Display* ChessBoardModel<Rules>::getDisplayByLocation(const Location* location)
{
    return location ? getDisplay(location->x, location->y) : nullptr;
}

template <class Rules>
BoardCell* ChessBoardModel<Rules>::getCell(int64_t x, int64_t y)
{
    const int i = cellIndex(x, y);
    return i < 0 ? nullptr : &m_vCells[static_cast<size_t>(i)];
}

template <class Rules>
bool ChessBoardModel<Rules>::onDisplay(const Piece& piece, const Display& display) const
{
    // The same screen point and the same cell, as the tables have always compared them.
    return piece.display && piece.display->location.equals(&display.location) &&
           piece.display->x == display.x && piece.display->y == display.y;
}

template <class Rules>
int ChessBoardModel<Rules>::pieceSlotAt(int32_t x, int32_t y) const
{
    const int i = cellIndex(x, y);
    // The cell only tells whether something stands here. Its id cannot choose the slot, because on
    // a face-down board two pieces may carry the same id.
    if (i < 0 || m_vCells[static_cast<size_t>(i)].pieceId == -1)
        return -1;
    return standingSlot(&m_vDisplays[static_cast<size_t>(i)], -1);
}

// Finds the first uncaptured piece on a display. Captured ones must be skipped because they still
// point at the cell where they fell. skipSlot leaves out one piece, usually the mover; -1 leaves
// out none.
template <class Rules>
int ChessBoardModel<Rules>::standingSlot(const Display* display, int skipSlot) const
{
    for (int s = 0; s < kPieces; ++s) {
        const auto& slot = m_vBoardPieces[static_cast<size_t>(s)];
        if (s != skipSlot && slot && !slot->eaten && onDisplay(*slot, *display))
            return s;
    }
    return -1;
}

template <class Rules>
typename ChessBoardModel<Rules>::Piece* ChessBoardModel<Rules>::getPieceAt(int64_t x, int64_t y)
{
    // Tested before the casts below, so a large 64-bit value cannot be cut down to a valid
    // coordinate.
    if (!Position::inBoard(x, y))
        return nullptr;
    return pieceAtSlot(pieceSlotAt(static_cast<int32_t>(x), static_cast<int32_t>(y)));
}

template <class Rules>
typename ChessBoardModel<Rules>::Piece* ChessBoardModel<Rules>::getPieceAt(const Location* location)
{
    return location ? getPieceAt(location->x, location->y) : nullptr;
}

template <class Rules>
typename ChessBoardModel<Rules>::Piece* ChessBoardModel<Rules>::getPieceById(int32_t id)
{
    if (!m_bHasBoard)
        return nullptr;
    // The first match wins, captured or not. Where a face-down and a face-up piece share an id,
    // the overload with open is needed to tell them apart.
    for (auto& slot : m_vBoardPieces)
        if (slot && slot->id == id)
            return &*slot;
    return nullptr;
}

template <class Rules>
typename ChessBoardModel<Rules>::Piece* ChessBoardModel<Rules>::getPieceById(int32_t id, bool open)
    requires Rules::kFaceDown
{
    if constexpr (Rules::kFaceDown) {  // some compilers instantiate constrained members anyway
        if (!m_bHasBoard)
            return nullptr;
        for (auto& slot : m_vBoardPieces)
            if (slot && slot->id == id && slot->open == open)
                return &*slot;
    }
    (void)id;
    (void)open;
    return nullptr;
}

template <class Rules>
typename ChessBoardModel<Rules>::Piece* ChessBoardModel<Rules>::pieceAtSlot(int index)
{
    // An index of -1 is a normal input: the slot lookups use it for "none", and it comes out as
    // null here.
    if (!m_bHasBoard || index < 0 || index >= kPieces)
        return nullptr;
    auto& slot = m_vBoardPieces[static_cast<size_t>(index)];
    return slot ? &*slot : nullptr;
}

template <class Rules>
int ChessBoardModel<Rules>::slotOf(const Piece* piece) const
{
    if (!piece || !m_bHasBoard)
        return -1;
    // Compares addresses, not ids, so the answer is exact even when two pieces share an id.
    for (int s = 0; s < kPieces; ++s) {
        const auto& slot = m_vBoardPieces[static_cast<size_t>(s)];
        if (slot && &*slot == piece)
            return s;
    }
    return -1;
}

template <class Rules>
const Location* ChessBoardModel<Rules>::getLocationOfPiece(const Piece* piece) const
{
    return piece && piece->display ? &piece->display->location : nullptr;
}

// False also covers a missing piece, so it does not prove that the colours differ.
template <class Rules>
bool ChessBoardModel<Rules>::CheckColor(const Piece* a, const Piece* b)
{
    return a && b && a->color == b->color;
}

// --- move rules

template <class Rules>
void ChessBoardModel<Rules>::pushCandidate(std::vector<Display*>& out, int32_t x, int32_t y,
                                           const Piece* piece)
{
    const Location target{x, y};
    // Candidates may lie off the board, for instance at x -1; CanMoveTo refuses those before the
    // index is formed.
    if (CanMoveTo(&target, piece))
        out.push_back(&m_vDisplays[static_cast<size_t>(x * 10 + y)]);
}

// Lists candidate cells by the piece's type and lets CanMoveTo filter them through pushCandidate.
// The type counts, not the id, so a face-down piece gets the moves of the type it currently
// carries. A captured, unplaced or foreign piece gives an empty list.
template <class Rules>
std::vector<Display*> ChessBoardModel<Rules>::getAvailableMove(const Piece* piece)
{
    std::vector<Display*> out;
    if (slotOf(piece) < 0 || piece->eaten || !piece->display)
        return out;
    const int32_t x = piece->display->location.x;
    const int32_t y = piece->display->location.y;
    switch (piece->type) {
    case ChessConst::kGeneral:
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            pushCandidate(out, x + dx, y + dy, piece);
        break;
    case ChessConst::kSoldier:
        // The backward step is offered too and falls out in checkMoveTo, so one list serves both
        // colours.
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}})
            pushCandidate(out, x + dx, y + dy, piece);
        break;
    case ChessConst::kAdvisor: {
        if constexpr (Rules::kFaceDown) {
            if (!piece->open) {
                pushCandidate(out, 4, piece->color ? 1 : 8, piece);  // the palace centre only
            } else {
                for (const auto& [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}})
                    pushCandidate(out, x + dx, y + dy, piece);
            }
            break;
        }
        // With color set the palace is rows 0 to 2, otherwise 7 to 9. All five palace points are
        // offered, and checkMoveTo keeps those one diagonal step away.
        const int32_t back = piece->color ? 0 : 9;
        const int32_t front = piece->color ? 2 : 7;
        const int32_t centre = piece->color ? 1 : 8;
        for (const auto& [px, py] : {std::pair{3, back}, {5, back}, {4, centre}, {3, front}, {5, front}})
            pushCandidate(out, px, py, piece);
        break;
    }
    case ChessConst::kElephant:
        for (const auto& [dx, dy] : {std::pair{2, 2}, {-2, 2}, {2, -2}, {-2, -2}})
            pushCandidate(out, x + dx, y + dy, piece);
        break;
    case ChessConst::kChariot:
    case ChessConst::kCannon:
        // The piece's own cell is among these candidates; it drops out because the piece itself
        // stands there in its own colour.
        for (int32_t tx = 0; tx < 9; ++tx)
            pushCandidate(out, tx, y, piece);
        for (int32_t ty = 0; ty < 10; ++ty)
            pushCandidate(out, x, ty, piece);
        break;
    case ChessConst::kHorse:
        for (const auto& [dx, dy] : {std::pair{-1, -2}, {-2, -1}, {-2, 1}, {-1, 2},
                                     {1, 2}, {2, 1}, {2, -1}, {1, -2}})
            pushCandidate(out, x + dx, y + dy, piece);
        break;
    default:
        break;
    }
    return out;
}

template <class Rules>
bool ChessBoardModel<Rules>::holdsSameColour(const Location& target, const Piece* piece) const
{
    // An empty cell gives false. The piece's own cell gives true, so staying put is refused by the
    // callers.
    const int s = pieceSlotAt(target.x, target.y);
    return s >= 0 && m_vBoardPieces[static_cast<size_t>(s)]->color == piece->color;
}

// Counts the pieces strictly between two cells: from row 2 to row 6 it looks at rows 3, 4 and 5.
// Cells that share neither file nor row also give 0, so callers must test the alignment
// themselves.
template <class Rules>
int ChessBoardModel<Rules>::piecesBetween(const Location& a, const Location& b) const
{
    int count = 0;
    if (a.x == b.x) {
        for (int32_t y = std::min(a.y, b.y) + 1; y < std::max(a.y, b.y); ++y)
            count += occupied(a.x, y) ? 1 : 0;
    } else if (a.y == b.y) {
        for (int32_t x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x)
            count += occupied(x, a.y) ? 1 : 0;
    }
    return count;
}

template <class Rules>
bool ChessBoardModel<Rules>::generalMayGo(const Location& target, const Piece* piece) const
{
    if (target.x < 3 || target.x > 5)
        return false;
    // With color set the general keeps to rows 0 to 2, otherwise to rows 7 to 9.
    if (piece->color ? target.y > 2 : target.y < 7)
        return false;
    // Only the general's own step is tested against facing the other one.
    const int32_t otherId = piece->color ? kDarkGeneral : kLightGeneral;
    for (const auto& slot : m_vBoardPieces) {
        if (!slot || slot->id != otherId)
            continue;
        // Generals may not face each other on an open file. For a step from (3, 1) to (4, 1) with
        // the other general on (4, 9), at least one piece must stand on rows 2 to 8 of file 4.
        if (slot->display && slot->display->location.x == target.x &&
            piecesBetween(target, slot->display->location) == 0)
            return false;
        break;  // the first with that id, captured or not
    }
    if (holdsSameColour(target, piece))
        return false;
    const Location& from = piece->display->location;
    // The two distances add up to 1 only for a single step along a file or row; a diagonal step
    // gives 2.
    return std::abs(from.x - target.x) + std::abs(from.y - target.y) == 1;
}

// Judges a target by the piece's type. checkMoveTo supplies the step for advisor, chariot, horse
// and soldier; the other types are settled here or in generalMayGo. The board is only read, so it
// can be called for each candidate.
template <class Rules>
bool ChessBoardModel<Rules>::CanMoveTo(const Location* target, const Piece* piece) const
{
    if (!m_bHasBoard || !piece || !piece->display || !inBoard(target))
        return false;
    const Location& from = piece->display->location;
    // False only when the target is an edge soldier that is still shielded in the Vip zone. The
    // chariot, horse, cannon and soldier cases respect it.
    const bool vipCapture = checkPieceMoveToLocalation(target);
    switch (piece->type) {
    case ChessConst::kGeneral:
        return generalMayGo(*target, piece);
    case ChessConst::kAdvisor:
        return !holdsSameColour(*target, piece) && checkMoveTo(target->x, target->y, piece);
    case ChessConst::kElephant: {
        // Home is rows 0 to 4 with color set and rows 5 to 9 otherwise; the limit applies only
        // under rules that ask for it.
        if (Rules::kElephantStaysHome && (piece->color ? target->y > 4 : target->y < 5))
            return false;
        if (holdsSameColour(*target, piece))
            return false;
        // The two-cell diagonal comes from the offsets in getAvailableMove; here the midpoint must
        // be empty. From (2, 0) to (4, 2) that is (3, 1).
        return !occupied((from.x + target->x) / 2, (from.y + target->y) / 2);
    }
    case ChessConst::kChariot:
    case ChessConst::kHorse:
        return vipCapture && !holdsSameColour(*target, piece) && checkMoveTo(target->x, target->y, piece);
    case ChessConst::kCannon: {
        // The alignment test has to come first, since piecesBetween answers 0 for cells out of
        // line.
        if (!vipCapture || (target->x != from.x && target->y != from.y))
            return false;
        const int s = pieceSlotAt(target->x, target->y);
        // A cannon moves over empty cells but captures over exactly one piece. From (1, 2) it may
        // take on (1, 9) only if a single piece stands on rows 3 to 8.
        if (s < 0)
            return piecesBetween(from, *target) == 0;
        return m_vBoardPieces[static_cast<size_t>(s)]->color != piece->color &&
               piecesBetween(from, *target) == 1;
    }
    case ChessConst::kSoldier:
        // The soldier itself must be free to leave, and the target must not be shielded, before
        // the step is looked at.
        return checkMovePieceSolider(piece) && vipCapture && !holdsSameColour(*target, piece) &&
               checkMoveTo(target->x, target->y, piece);
    default:
        return false;
    }
}

// Tests step and path only. The colour of whatever stands on the target is the caller's matter,
// and types not handled here give false.
template <class Rules>
bool ChessBoardModel<Rules>::checkMoveTo(int32_t tx, int32_t ty, const Piece* piece) const
{
    if (!piece || !piece->display)
        return false;
    const int32_t x = piece->display->location.x;
    const int32_t y = piece->display->location.y;
    switch (piece->type) {
    case ChessConst::kAdvisor:
        if constexpr (Rules::kFaceDown)
            if (piece->open)
                return true;  // a face-up advisor roams the whole board
        return tx >= 3 && tx <= 5 && std::abs(x - tx) == 1 && std::abs(y - ty) == 1 &&
               (piece->color ? ty <= 2 && ty >= 0 : ty >= 7 && ty <= 9);
    case ChessConst::kChariot:
        if (tx != x && ty != y)
            return false;
        return piecesBetween(Location{x, y}, Location{tx, ty}) == 0;
    case ChessConst::kHorse: {
        // The differences are start minus target, so their signs run against the move. From (1, 0)
        // to (2, 2) they are -1 and -2, which makes (1, 1) the leg cell; a piece there blocks the
        // jump.
        const int32_t dx = x - tx;
        const int32_t dy = y - ty;
        Location leg;
        if (dx == 2 && std::abs(dy) == 1)
            leg = Location{x - 1, y};
        else if (dx == -2 && std::abs(dy) == 1)
            leg = Location{x + 1, y};
        else if (dy == 2 && std::abs(dx) == 1)
            leg = Location{x, y - 1};
        else if (dy == -2 && std::abs(dx) == 1)
            leg = Location{x, y + 1};
        else
            return false;
        return !occupied(leg.x, leg.y);
    }
    case ChessConst::kSoldier: {
        // With color set soldiers move towards higher rows and have crossed the river from row 5
        // on. On (4, 4) such a soldier may only go to (4, 5); from there (3, 5) and (5, 5) open up
        // too. Backward never passes.
        const int32_t forward = piece->color ? 1 : -1;
        const bool crossed = piece->color ? y >= 5 : y <= 4;
        if (tx == x && ty == y + forward)
            return true;
        return crossed && ty == y && std::abs(tx - x) == 1;
    }
    default:
        return false;
    }
}

// --- the Vip zone's edge soldiers

template <class Rules>
bool ChessBoardModel<Rules>::checkPointSpecial(const Location* location) const
{
    return location && (location->x == 0 || location->x == 8) && (location->y == 4 || location->y == 5);
}

// Tells whether a soldier may leave its cell. The hold exists only under the Vip rules, in the Vip
// zone and until m_bSoldiersFree is set; with color set, a soldier on (0, 4) or (8, 4) is then
// held.
template <class Rules>
bool ChessBoardModel<Rules>::checkMovePieceSolider(const Piece* piece) const
{
    if (!Rules::kVipSoldiers || m_iZone != ChessConst::kVipZone || m_bSoldiersFree)
        return true;
    const Location* at = getLocationOfPiece(piece);
    if (!checkPointSpecial(at))
        return true;
    return piece->color ? at->y != 4 : at->y != 5;  // each side's own starting cells hold it
}

template <class Rules>
bool ChessBoardModel<Rules>::checkPieceMoveToLocalation(const Location* target) const
{
    // True means the target may be entered, which is the answer wherever the edge rule does not
    // apply.
    if (!Rules::kVipSoldiers || m_iZone != ChessConst::kVipZone || !checkPointSpecial(target))
        return true;
    const int s = pieceSlotAt(target->x, target->y);
    if (s < 0)
        return true;
    // Only ids 701 and 702 are shielded on these cells, and only until the soldiers are freed; a
    // different piece standing there can be taken as usual.
    const int32_t id = m_vBoardPieces[static_cast<size_t>(s)]->id;
    return (id == 701 || id == 702) ? m_bSoldiersFree : true;  // the file-8 pair is never shielded
}

template <class Rules>
void ChessBoardModel<Rules>::setStatusSoliderBound(bool free, bool isSpectator, bool isOwner)
    requires Rules::kVipSoldiers
{
    // This early return leaves both the flag and the pictures as they were. A spectator has no
    // chariot of its own, so the test is skipped.
    if (!free && !isSpectator) {
        // Binding again is pointless once the local file-0 chariot is gone.
        const Piece* chariot = getPieceById(isOwner ? 402 : 401);
        if (chariot && chariot->eaten)
            return;
    }
    m_bSoldiersFree = free;
    if (m_iZone != ChessConst::kVipZone)
        return;  // elsewhere whatever stands on those cells is an ordinary piece
    // The opacity goes to whatever stands on the four edge cells at this moment.
    for (const Location& at : {Location{0, 4}, Location{0, 5}, Location{8, 4}, Location{8, 5}}) {
        Piece* piece = getPieceAt(&at);
        if (piece && piece->sprite)
            piece->sprite->setOpacity(free ? kFreeOpacity : kBoundOpacity);
    }
}

// --- face-down pieces

template <class Rules>
void ChessBoardModel<Rules>::swapPiece(Piece* piece, int32_t realId) requires Rules::kFaceDown
{
    if constexpr (Rules::kFaceDown) {
        // Refusal is silent, so a caller that must know whether the piece turned reads open
        // afterwards, as movePiece does.
        if (slotOf(piece) < 0 || piece->open || !ChessConst::isKnownId(realId))
            return;
        piece->open = true;
        // From here on the old id no longer finds this piece, and the type follows the new one.
        piece->id = realId;
        piece->type = typeOf(realId);
        if (piece->sprite)
            piece->sprite->setImage(swapPieceSprite(realId));
        if (!piece->eaten && piece->display)  // a captured piece's cell belongs to its taker
            m_vCells[static_cast<size_t>(cellIndex(piece->display->location.x, piece->display->location.y))]
                .pieceId = realId;
    }
}

template <class Rules>
std::string ChessBoardModel<Rules>::swapPieceSprite(int32_t id)
{
    return ChessConst::pictureOf(id);
}

// --- echoed moves and take-backs

template <class Rules>
std::optional<ChessMoveRecord> ChessBoardModel<Rules>::movePiece(Piece* piece, int64_t x, int64_t y,
                                                                 int32_t revealAs)
{
    // Applies a move as given, without consulting CanMoveTo. A captured or unplaced piece, a cell
    // off the board or a move onto its own cell gives no record and leaves the board untouched.
    const int slot = slotOf(piece);
    const int to = cellIndex(x, y);
    if (slot < 0 || to < 0 || piece->eaten || !piece->display)
        return std::nullopt;
    Display* target = &m_vDisplays[static_cast<size_t>(to)];
    if (target == piece->display)
        return std::nullopt;  // it would take itself

    // Filled in before anything changes: swapPiece overwrites id, type and open, and takeBack
    // needs the old values.
    ChessMoveRecord record;
    record.moverSlot = slot;
    record.from = piece->display->location;
    record.to = target->location;
    record.moverId = piece->id;
    record.moverType = piece->type;
    if constexpr (Rules::kFaceDown)
        record.moverOpen = piece->open;

    // Whatever stands on the target is taken, marked or not: two pieces on a cell is worse.
    const int victim = standingSlot(target, slot);
    if (victim >= 0) {
        auto& taken = *m_vBoardPieces[static_cast<size_t>(victim)];
        // The taken piece stays in its slot with its display and picture; only the mark changes,
        // so a take-back can revive it.
        taken.eaten = true;
        record.capturedSlot = victim;
        record.capturedId = taken.id;
    }
    m_vCells[static_cast<size_t>(cellIndex(record.from.x, record.from.y))].pieceId = -1;
    // The display must move before the reveal, because swapPiece writes the new id to the cell
    // under it. The other way round, the cell just emptied would get an id again.
    piece->display = target;
    if constexpr (Rules::kFaceDown) {
        if (revealAs != 0 && !piece->open) {
            swapPiece(piece, revealAs);
            // swapPiece may refuse the id, so the reveal is recorded only when the piece really
            // turned.
            if (piece->open)
                record.revealedId = revealAs;
        }
    } else {
        (void)revealAs;
    }
    // Written last, so the cell gets the final id, revealed or not, in place of the taken piece's.
    m_vCells[static_cast<size_t>(to)].pieceId = piece->id;

    m_vHistory.push_back(record);
    // The oldest record goes first, so at most kHistoryLimit moves can be taken back.
    if (m_vHistory.size() > kHistoryLimit)
        m_vHistory.pop_front();
    // Pictures are not moved here; the record tells the caller which slots and cells are involved.
    return record;
}

template <class Rules>
std::optional<ChessMoveRecord> ChessBoardModel<Rules>::takeBack()
{
    if (!m_bHasBoard || m_vHistory.empty())
        return std::nullopt;
    const ChessMoveRecord record = m_vHistory.back();
    // The record is used up even when the check below turns it down.
    m_vHistory.pop_back();

    Piece* mover = pieceAtSlot(record.moverSlot);
    Piece* taken = pieceAtSlot(record.capturedSlot);
    Display* from = getDisplay(record.from.x, record.from.y);
    Display* to = getDisplay(record.to.x, record.to.y);
    // The record still fits only if the mover stands alive on its target, the piece it took is
    // still captured and the start cell is empty. Otherwise restoring could put two pieces on one
    // cell.
    const bool consistent = mover && !mover->eaten && mover->display == to && from &&
                            (record.capturedSlot < 0 || (taken && taken->eaten)) &&
                            standingSlot(from, -1) < 0;
    if (!consistent) {
        m_vHistory.clear();  // the board went its own way since; older records mean nothing now
        return std::nullopt;
    }

    // Restoring display, id and type, and open below, also undoes a reveal: the piece gets back
    // the id it had face down.
    mover->display = from;
    mover->id = record.moverId;
    mover->type = record.moverType;
    if constexpr (Rules::kFaceDown) {
        mover->open = record.moverOpen;
        if (record.revealedId != 0 && mover->sprite)
            mover->sprite->setImage(Rules::kFaceDownPicture);  // the take-back turns it down again
    }
    m_vCells[static_cast<size_t>(cellIndex(record.from.x, record.from.y))].pieceId = mover->id;
    BoardCell& toCell = m_vCells[static_cast<size_t>(cellIndex(record.to.x, record.to.y))];
    // Emptied first, then filled again only if the move had taken something.
    toCell.pieceId = -1;
    if (taken) {
        taken->eaten = false;
        taken->display = to;
        toCell.pieceId = taken->id;
    }
    return record;
}

// Forgets the newest record without moving a piece, so the board stays as it is.
template <class Rules>
void ChessBoardModel<Rules>::dropLastMove()
{
    if (!m_vHistory.empty())
        m_vHistory.pop_back();
}

template <class Rules>
std::optional<ChessMoveRecord> ChessBoardModel<Rules>::takeBackUnrecorded(int32_t moverId, int64_t fromX, int64_t fromY,
                                                                         int32_t restoredId)
{
    // Undoes a move for which the caller supplies the facts, without using the history. The start
    // cell must exist and be empty, otherwise nothing happens.
    const int from = cellIndex(fromX, fromY);
    if (from < 0 || standingSlot(&m_vDisplays[static_cast<size_t>(from)], -1) >= 0)
        return std::nullopt;
    int moverSlot = -1;
    for (int s = 0; s < kPieces && moverSlot < 0; ++s) {
        const auto& slot = m_vBoardPieces[static_cast<size_t>(s)];
        // Under face-down rules only a face-up piece may match, since a face-down one can carry
        // the same id.
        bool open = true;
        if constexpr (Rules::kFaceDown)
            open = slot && slot->open;
        if (slot && !slot->eaten && slot->id == moverId && open && slot->display)
            moverSlot = s;
    }
    if (moverSlot < 0)
        return std::nullopt;
    Piece& mover = *m_vBoardPieces[static_cast<size_t>(moverSlot)];

    // The piece given back: a captured record of that id, or (a snapshot lists no captured
    // pieces on Cờ úp) a new one in a free slot.
    int backSlot = -1;
    // A restoredId of 0 means nothing was taken. Otherwise the id must be known and of the other
    // colour, as a piece cannot have taken its own side.
    if (restoredId != 0) {
        if (!ChessConst::isKnownId(restoredId) || ChessConst::isLightId(restoredId) == mover.color)
            return std::nullopt;
        for (int s = 0; s < kPieces && backSlot < 0; ++s) {
            const auto& slot = m_vBoardPieces[static_cast<size_t>(s)];
            bool open = true;
            if constexpr (Rules::kFaceDown)
                open = slot && slot->open;
            if (slot && slot->eaten && slot->id == restoredId && open)
                backSlot = s;
        }
        if constexpr (Rules::kSnapshotFillsSlots) {
            for (int s = 0; s < kPieces && backSlot < 0; ++s)
                if (!m_vBoardPieces[static_cast<size_t>(s)]) {
                    // An id of 503 gives type 500. The new piece starts out captured, like one
                    // found by the search above, so the closing steps revive both alike. It has no
                    // picture yet; that takes addPieceSprite.
                    m_vBoardPieces[static_cast<size_t>(s)].emplace(restoredId, ChessConst::isLightId(restoredId),
                                                                   restoredId / 100 * 100);
                    if constexpr (Rules::kFaceDown)
                        m_vBoardPieces[static_cast<size_t>(s)]->open = true;
                    m_vBoardPieces[static_cast<size_t>(s)]->eaten = true;
                    backSlot = s;
                }
        }
        if (backSlot < 0)
            return std::nullopt;
    }

    // Same direction as a recorded move: from is the cell the piece returns to, and to is the one
    // it leaves. The record is returned but not added to the history.
    ChessMoveRecord record;
    record.moverSlot = moverSlot;
    record.from = m_vDisplays[static_cast<size_t>(from)].location;
    record.to = mover.display->location;
    record.moverId = mover.id;
    record.moverType = mover.type;
    record.capturedSlot = backSlot;
    record.capturedId = restoredId;
    // Saved before the mover's display is overwritten, because the piece given back has to stand
    // there.
    Display* to = mover.display;
    mover.display = &m_vDisplays[static_cast<size_t>(from)];
    m_vCells[static_cast<size_t>(from)].pieceId = mover.id;
    BoardCell& toCell = m_vCells[static_cast<size_t>(cellIndex(record.to.x, record.to.y))];
    toCell.pieceId = -1;
    // Without a piece to give back, the cell the mover left stays empty.
    if (backSlot >= 0) {
        Piece& back = *m_vBoardPieces[static_cast<size_t>(backSlot)];
        back.eaten = false;
        back.display = to;
        toCell.pieceId = back.id;
    }
    return record;
}

// The bodies are compiled here for these two rule sets; a further one needs its own line to link.
template class ChessBoardModel<CoTuongRules>;
template class ChessBoardModel<CoUpRules>;
