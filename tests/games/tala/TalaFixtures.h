#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "tests/games/tala/TalaWire.h"

namespace tala_test {

// One whole server message, what it must post, and the fields it must carry.
struct Fixture {
    std::string name;            // also the file name of its fuzz seed
    Msg msg;
    const char* notification;
    int zone = 0;                // GVariables::m_iCurrentZone while it is decoded
    std::function<void(platform::CountedObject*)> check;   // every field
    std::function<size_t(platform::CountedObject*)> items = nullptr;  // the list that cuts shorten
};

std::vector<Fixture> fixtures();  // one or more per command the table decodes

}  // namespace tala_test
