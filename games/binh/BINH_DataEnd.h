#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// One player's rows at the end of a hand (a block of "134").
class BINH_DataEnd : public platform::CountedObject {
public:
    static constexpr int16_t KIND_FOUL = 0;     // binh lủng
    static constexpr int16_t KIND_SPECIAL = 1;  // a special hand, specialCode follows
    static constexpr int16_t KIND_COMPARED = 2; // ordinary rows, three carried Ints follow

    static BINH_DataEnd* create();
    // Int sfsId, Int valueA, 13 Int ids, Short kind, then by kind; none when short.
    static BINH_DataEnd* decode(platform::PayloadBuffer& buffer);

    int32_t sfsId = 0;
    int32_t valueA = 0;           // carried, not used
    std::vector<int32_t> cards;   // slot order: front 3, middle 5, back 5; unknown ids as -1
    int16_t kind = 0;             // any other kind carries nothing more
    int32_t specialCode = 0;      // KIND_SPECIAL only
    int32_t valueB = 0;           // KIND_COMPARED only, carried, not used
    int32_t valueC = 0;
    int32_t valueD = 0;
};
