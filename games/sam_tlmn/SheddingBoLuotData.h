/*
 * Carries one pass as two ids, both 0 until someone fills them in; the private constructor makes
 * create() the way in.
 */
#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A pass ("123").
template <class Rules>
class SheddingBoLuotData : public platform::CountedObject {
public:
    static SheddingBoLuotData* create();  // autoreleased

    int32_t nextTurnId = 0;
    int32_t passerId = 0;

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingBoLuotData() = default;
};
