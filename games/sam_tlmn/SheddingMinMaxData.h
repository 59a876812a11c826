#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// Two limits the table keeps and shows nowhere ("117").
template <class Rules>
class SheddingMinMaxData : public platform::CountedObject {
public:
    static SheddingMinMaxData* create();  // autoreleased

    int32_t minValue = 0;
    int32_t maxValue = 0;

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingMinMaxData() = default;
};
