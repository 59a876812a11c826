#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CountedObject.h"

// A hand starts ("120").
// Rules adds the fields only one of the two games has.
template <class Rules>
class SheddingStartGameData : public platform::CountedObject, public Rules::StartGameFields {
public:
    static SheddingStartGameData* create();  // autoreleased

    int32_t firstTurnId = 0;
    std::vector<int32_t> cards;  // the own dealt cards; empty for a watcher

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingStartGameData() = default;
};
