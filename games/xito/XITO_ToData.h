#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A call or check ("110") or a raise ("111").
class XITO_ToData : public platform::CountedObject {
public:
    static XITO_ToData* create();  // autoreleased

    int32_t userId = -1;      // who acted
    double callPart = 0;      // "111": the part that matches the highest bet; "110" has none
    double cap = 0;           // the most the player could still put in
    int32_t nextUserId = -1;  // "111": whose turn follows, -1 none; "110" has none
    double pot = 0;           // the pot after the action
    double amount = 0;        // "110": what was called; "111": the raise on top of callPart
};
