#pragma once

#include <cstdint>
#include <string>

#include "platform/view/Picture.h"

// A move hint: the picture on a cell the selected piece may go to, and that cell.
class SuggestSprite : public platform::Picture {
public:
    // A missing image shows the placeholder: a hint must stay visible and touchable.
    static SuggestSprite* create(const std::string& fileName, int32_t x, int32_t y);

    void setX(int32_t x) { m_iX = x; }  // the cell's file, read back for "MOVE"
    void setY(int32_t y) { m_iY = y; }  // the cell's row
    int32_t getX() const { return m_iX; }
    int32_t getY() const { return m_iY; }

    const char* typeName() const override { return "SuggestSprite"; }

protected:
    SuggestSprite() = default;

private:
    int32_t m_iX = 0;
    int32_t m_iY = 0;
};

using CU_SuggestSprite = SuggestSprite;  // the Cờ úp table's name; it behaves the same
