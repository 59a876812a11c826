/*
 * Draws the board from thin rectangles laid over a wooden sheet: the rows, the files broken at the
 * river and the two palace crosses. build picks the end points from the cell points it is given,
 * and line turns each pair into a centred, rotated bar.
 */
#include "games/chess/ChessBoardGrid.h"

#include <cmath>
#include <numbers>

#include "platform/view/ColorSheet.h"

using platform::ColorSheet;
using platform::Point2;
using platform::Rgba4;

namespace {

constexpr Rgba4 kWood{226, 186, 120, 255};
constexpr Rgba4 kInk{92, 56, 28, 255};

}  // namespace

ChessBoardGrid* ChessBoardGrid::create(const std::array<float, 9>& files, const std::array<float, 10>& rows,
                                       const platform::Rect2& area)
{
    auto* grid = new ChessBoardGrid();
    grid->build(files, rows, area);
    grid->autorelease();
    return grid;
}

void ChessBoardGrid::build(const std::array<float, 9>& files, const std::array<float, 10>& rows,
                           const platform::Rect2& area)
{
    ColorSheet* wood = ColorSheet::create(kWood, area.size.width, area.size.height);
    wood->setPosition(area.origin.x, area.origin.y);
    addChild(wood);

    // Indices must stay within 0 to 8 and 0 to 9, as the arrays are read unchecked.
    auto at = [&](int x, int y) { return Point2{files[static_cast<size_t>(x)], rows[static_cast<size_t>(y)]}; };
    for (int y = 0; y < 10; ++y)
        line(at(0, y), at(8, y));
    for (int x = 0; x < 9; ++x) {
        if (x == 0 || x == 8) {
            line(at(x, 0), at(x, 9));
        } else {
            line(at(x, 0), at(x, 4));  // the river cuts the inner files
            line(at(x, 5), at(x, 9));
        }
    }
    // The palaces span files 3 to 5, on rows 0 to 2 and 7 to 9.
    for (int base : {0, 7}) {
        line(at(3, base), at(5, base + 2));
        line(at(5, base), at(3, base + 2));
    }
}

void ChessBoardGrid::line(Point2 from, Point2 to)
{
    // A line rising by 10 over 10 has the angle 45 and gets the rotation -45.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    // The extra kLine carries the bar half a thickness past both ends, which closes the corners.
    ColorSheet* bar = ColorSheet::create(kInk, length + kLine, kLine);
    bar->setIgnoreAnchorForPosition(false);  // placed and turned about its centre
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition((from.x + to.x) / 2, (from.y + to.y) / 2);
    // Rotation turns clockwise while y grows upwards: the angle's sign flips.
    bar->setRotation(-std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
    addChild(bar);
}
