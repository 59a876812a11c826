#pragma once

#include <array>
#include <cstdint>

#include "games/chess/ItemPieceEat.h"
#include "platform/base/CountedObject.h"
#include "platform/view/ViewElement.h"

// The tally of one colour's captured pieces: six items, one per kind a side can lose.
// The table makes it empty and lays it out again at each game start.
class PieceEatMap : public platform::ViewElement {
public:
    static constexpr int kKinds = 6;                   // chariot, cannon, horse, advisor, elephant, soldier
    static constexpr platform::Extent2 kSize{140.0f, 150.0f};
    static constexpr uint8_t kDimmed = 122;            // a kind none of has been taken yet

    static PieceEatMap* create();                      // empty, until the first game

    // --- filling
    void create(int position, bool showDark);          // 0 top, 1 bottom; replaces the earlier items
    void updateData(int32_t pieceId, int count);       // "x<count>" at full opacity; generals and unknown ids change nothing
    static int kindIndexOf(int32_t pieceId);           // 0 chariot ... 5 soldier; −1 for a general or an unknown id

    // --- state
    bool isFilled() const { return m_bFilled; }
    bool isShowDark() const { return m_bShowDark; }
    ItemPieceEat* getItem(int kindIndex) const;        // none before the first create

    const char* typeName() const override { return "PieceEatMap"; }

protected:
    PieceEatMap() = default;

private:
    std::array<platform::Retained<ItemPieceEat>, kKinds> m_vItems;
    bool m_bShowDark = false;
    bool m_bFilled = false;
};

using CU_PieceEatMap = PieceEatMap;  // the Cờ úp table's name; it behaves the same
