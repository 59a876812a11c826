#pragma once

#include <cstdint>
#include <string>

#include "platform/view/Picture.h"

// The picture of one piece, or of the last-move marker, with the index the table gave it.
class SpritePiece : public platform::Picture {
public:
    // None when no image has the name: a piece never shows the engine's placeholder,
    // so every caller must skip a none.
    static SpritePiece* create(const std::string& fileName, int32_t index);

    int32_t getIndex() const { return m_iIndex; }  // the piece's slot among the 32; 0 for the marker
    void setIndex(int32_t index) { m_iIndex = index; }

    const char* typeName() const override { return "SpritePiece"; }

protected:
    SpritePiece() = default;

private:
    int32_t m_iIndex = 0;
};

using CU_SpritePiece = SpritePiece;  // the Cờ úp table's name; it behaves the same
