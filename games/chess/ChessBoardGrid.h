#pragma once

#include <array>

#include "platform/view/Geometry.h"
#include "platform/view/ViewElement.h"

// A plain board drawn from the cell points themselves, for when the board picture is
// missing: the lines then meet exactly where the pieces stand, whichever way the board
// is turned. Nine files, ten rows, the river between rows 4 and 5, the two palaces.
class ChessBoardGrid : public platform::ViewElement {
public:
    static constexpr float kLine = 2.0f;

    // files[x] and rows[y] are the cells' points on the table; area is the board drawn under them.
    static ChessBoardGrid* create(const std::array<float, 9>& files, const std::array<float, 10>& rows,
                                  const platform::Rect2& area);

    const char* typeName() const override { return "ChessBoardGrid"; }

protected:
    ChessBoardGrid() = default;

private:
    void build(const std::array<float, 9>& files, const std::array<float, 10>& rows, const platform::Rect2& area);
    void line(platform::Point2 from, platform::Point2 to);
};
