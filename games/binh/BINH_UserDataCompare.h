#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/CountedObject.h"

// Two players compared row by row at the end of a hand (an element of "134"'s first text).
class BINH_UserDataCompare : public platform::CountedObject {
public:
    static BINH_UserDataCompare* create();
    // "a, b, c" as the server writes it: each value a signed decimal after optional
    // spaces, the values apart by a comma and optional spaces. Values after the first
    // that fails to read stay 0; values past int32 are held at its limits.
    static std::array<int32_t, 3> parseSoChi(std::string_view text);

    int32_t idx1 = 0;             // server user ids of the two players
    int32_t idx2 = 0;
    std::array<int32_t, 3> soChi = {0, 0, 0};  // front, middle, back
};
