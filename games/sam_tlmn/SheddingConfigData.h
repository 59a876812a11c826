#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// The table settings ("106"); the settings popup edits a copy. Turn time first, although the wire sends the bet first.
template <class Rules>
class SheddingConfigData : public platform::CountedObject {
public:
    static SheddingConfigData* create();  // autoreleased

    int32_t turnSeconds = 0;  // seconds per turn
    int32_t bet = 0;          // chips

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingConfigData() = default;
};
