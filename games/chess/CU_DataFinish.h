#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/chess/DataFinish.h"

// "FINISH" at Cờ úp: the result plus the true ids of the pieces still face down.
class CU_DataFinish : public DataFinish {
public:
    static CU_DataFinish* create();
    static CU_DataFinish* decode(platform::PayloadBuffer& buffer);  // the Cờ tướng result, then Text hiddenJson

    std::string hiddenJson;         // as sent
    std::vector<int32_t> hiddenIds;  // its integers in order; the list names no cells
};
