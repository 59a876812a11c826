#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/chess/Location.h"

// Ids, kinds and start cells of the 32 pieces; reached through Singleton<ChessConst>.
class ChessConst {
public:
    // --- piece types
    static constexpr int32_t kGeneral = 100;
    static constexpr int32_t kAdvisor = 200;
    static constexpr int32_t kElephant = 300;
    static constexpr int32_t kChariot = 400;
    static constexpr int32_t kCannon = 500;
    static constexpr int32_t kHorse = 600;
    static constexpr int32_t kSoldier = 700;

    static constexpr int kPieces = 32;
    static constexpr int kVipZone = 2;  // the zone whose edge soldiers start bound, one row forward

    // --- ids
    int32_t getTypeId(int32_t id) const;               // generals and unknown ids answer 700, as the tables expect
    static bool isKnownId(int32_t id);                 // one of the 32 ids
    static bool isLightId(int32_t id) { return id % 10 == 2; }
    static const std::array<int32_t, kPieces>& boardOrder();  // dark 141 ... 781, then light 142 ... 782
    static Location startCell(int32_t id, bool vipSoldiers);  // for a known id
    static std::string pictureOf(int32_t id);          // "dark_chariot.png"; "" for an unknown id
};
