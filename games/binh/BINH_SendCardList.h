#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The own dealt cards ("122"). An id outside 0..51 arrives as -1, face down.
class BINH_SendCardList : public platform::CountedObject {
public:
    static constexpr int kHandSize = 13;

    static BINH_SendCardList* create();
    static BINH_SendCardList* createFaceDown();  // a "122" without data: 13 cards of -1
    // Text, then Short ids to the end; none when the text or the last id is cut.
    static BINH_SendCardList* decode(platform::PayloadBuffer& buffer);

    std::string text;             // carried, not shown
    std::vector<int16_t> cards;
};
