#pragma once

#include <cstdint>
#include <string_view>

#include "games/binh/BINH_DataEnd.h"
#include "games/binh/BINH_UserDataCompare.h"
#include "games/binh/BINH_UserDataSap.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The end of a hand ("134"): every player's rows, then two JSON texts, the row-by-row
// comparisons and the sweeps.
//
// The wire carries no player count: the decoder reads as many blocks as the last table
// state had players. When that count is stale the blocks and texts no longer line up,
// so the message is dropped unless it reads exactly to its end with two texts that are
// empty or JSON arrays.
class BINH_UserDataEnd : public platform::CountedObject {
public:
    static BINH_UserDataEnd* create();
    static BINH_UserDataEnd* decode(platform::PayloadBuffer& buffer, int32_t playerCount);

    // --- the two texts; false when a non-empty text is not a JSON array
    bool readCompares(std::string_view json);  // {"idx1": int, "idx2": int, "soChi": "a, b, c"}
    bool readSaps(std::string_view json);      // {"sfsId": int, "thuacalang": true, ...}

    platform::CountedList<BINH_DataEnd> players;
    platform::CountedList<BINH_UserDataCompare> compares;
    platform::CountedList<BINH_UserDataSap> saps;
};
