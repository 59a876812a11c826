#pragma once

#include <functional>
#include <vector>

#include "games/chess/Display.h"
#include "games/chess/SuggestSprite.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Geometry.h"
#include "platform/view/ViewElement.h"

// The move hints of a chess table: plain hints that spin, capture hints that do not.
// Built once on the table; drawn again for every selected piece.
class ChessHintPool {
public:
    static constexpr int kPlainHints = 17;    // a chariot's longest list: its row and file
    static constexpr int kCaptureHints = 8;   // a horse can threaten eight pieces at once
    static constexpr int kZOrder = 10;
    static constexpr platform::Point2 kPlainParking{-200.0f, -200.0f};
    static constexpr platform::Point2 kCaptureParking{-100.0f, -100.0f};

    ChessHintPool() = default;
    ChessHintPool(const ChessHintPool&) = delete;
    ChessHintPool& operator=(const ChessHintPool&) = delete;

    // --- building
    void build(platform::ViewElement* parent);  // both pools, hidden; a second call replaces the first
    void release();                             // takes every hint off its parent; the table's reset
    bool isBuilt() const { return !m_vHints.empty() && !m_vCaptureHints.empty(); }

    // --- drawing
    void removeSuggest();  // all parked and hidden
    // Clears, then marks each target: an empty one takes the plain hint of its place in
    // the list, an occupied one the next capture hint. Answers how many are shown.
    int showTargets(const std::vector<Display*>& targets, const std::function<bool(const Display&)>& holdsPiece);
    template <class Board>
    int showMoves(Board& board, const typename Board::Piece* piece)
    {
        return showTargets(board.getAvailableMove(piece),
                           [&board](const Display& d) { return board.getPieceAt(&d.location) != nullptr; });
    }

    // --- touches, in design space; only a shown hint is hit
    SuggestSprite* captureHintAt(const platform::Point2& point) const;  // in pool order
    SuggestSprite* hintAt(const platform::Point2& point) const;         // capture hints first, then plain

    // --- the pools
    SuggestSprite* plainHint(int i) const { return at(m_vHints, i); }
    SuggestSprite* captureHint(int i) const { return at(m_vCaptureHints, i); }

private:
    using Pool = std::vector<platform::Retained<SuggestSprite>>;
    static SuggestSprite* at(const Pool& pool, int i);
    static SuggestSprite* firstHit(const Pool& pool, const platform::Point2& point);
    static void place(SuggestSprite& hint, const Display& target);

    Pool m_vHints;         // "suggest.png"
    Pool m_vCaptureHints;  // "suggest_eat.png"
};
