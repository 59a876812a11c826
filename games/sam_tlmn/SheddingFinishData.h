#pragma once

#include "games/sam_tlmn/SheddingFinishPlayerData.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"

// The end of a hand ("124").
// Rules adds the fields only one of the two games has.
template <class Rules>
class SheddingFinishData : public platform::CountedObject, public Rules::FinishFields {
public:
    static SheddingFinishData* create();  // autoreleased

    platform::CountedList<SheddingFinishPlayerData<Rules>> rows;

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingFinishData() = default;
};
