#pragma once

#include "platform/base/CountedObject.h"

// "READY" and "REMOVE_READY": whose ready mark changes. The server says it mostly by
// sending a buffer or none, so the decoders build this record rather than read it.
class UserReady : public platform::CountedObject {
public:
    static UserReady* create(bool ownerSide);

    bool ownerSide = false;  // true: the table owner's panel; false: the other player's
};

using CU_UserReady = UserReady;
