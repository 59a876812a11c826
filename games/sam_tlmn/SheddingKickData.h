#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// The own player was removed from the table ("104").
template <class Rules>
class SheddingKickData : public platform::CountedObject {
public:
    static SheddingKickData* create();  // autoreleased

    std::string message;

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingKickData() = default;
};
