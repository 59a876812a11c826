/*
 * Reads what a piece is from its three-digit id: the hundreds digit is the kind, the tens digit
 * the start file, and the last digit 1 for dark or 2 for light. One table of dark ids also yields
 * the light ones, the membership test and, through that test, the picture name. getTypeId works
 * from its own switch instead.
 */
#include "games/chess/ChessConst.h"

#include <algorithm>

namespace {

constexpr std::array<int32_t, 16> kDarkIds = {141, 231, 251, 321, 361, 401, 481, 511,
                                              571, 611, 671, 701, 721, 741, 761, 781};

// Indexed by the kind digit; "solider" is the art's own spelling.
constexpr const char* kPictureWords[] = {"", "general", "advisor", "elephant", "chariot",
                                         "cannon", "horse", "solider"};

}  // namespace

int32_t ChessConst::getTypeId(int32_t id) const
{
    switch (id) {
    case 231: case 232: case 251: case 252: return kAdvisor;
    case 321: case 322: case 361: case 362: return kElephant;
    case 401: case 402: case 481: case 482: return kChariot;
    case 511: case 512: case 571: case 572: return kCannon;
    case 611: case 612: case 671: case 672: return kHorse;
    default: return kSoldier;
    }
}

const std::array<int32_t, ChessConst::kPieces>& ChessConst::boardOrder()
{
    // Built once, on the first call. Each light id is the dark one plus 1, sixteen places later:
    // 141 is at 0 and 142 at 16.
    static const std::array<int32_t, kPieces> order = [] {
        std::array<int32_t, kPieces> ids{};
        for (size_t i = 0; i < kDarkIds.size(); ++i) {
            ids[i] = kDarkIds[i];
            ids[i + kDarkIds.size()] = kDarkIds[i] + 1;
        }
        return ids;
    }();
    return order;
}

bool ChessConst::isKnownId(int32_t id)
{
    const auto& ids = boardOrder();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

Location ChessConst::startCell(int32_t id, bool vipSoldiers)
{
    // 672 gives kind 6, file 7, light, so cell (7, 0); its dark twin 671 gets (7, 9).
    const int32_t kind = id / 100;
    const int32_t file = id / 10 % 10;
    const bool light = isLightId(id);
    int32_t row = kind == 5 ? 2 : kind == 7 ? 3 : 0;  // light rows; dark mirrors them
    // Dark soldier 701 then starts on row 9 - 4 = 5 instead of 6.
    if (vipSoldiers && kind == 7 && (file == 0 || file == 8))
        row = 4;
    return Location{file, light ? row : 9 - row};
}

std::string ChessConst::pictureOf(int32_t id)
{
    // This test must stay ahead of the lookup: id / 100 of an arbitrary id could index past the
    // eight words.
    if (!isKnownId(id))
        return "";
    return std::string(isLightId(id) ? "light_" : "dark_") + kPictureWords[id / 100] + ".png";
}
