#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "tests/games/xito/XitoWire.h"

namespace xito_test {

// One whole server message and the record it must post under its command.
struct Fixture {
    std::string name;  // also the file name of its fuzz seed
    Msg msg;
    std::function<void(platform::CountedObject*)> check;              // every field
    std::function<size_t(platform::CountedObject*)> entries = nullptr;  // the list that cuts shorten
};

std::vector<Fixture> fixtures();  // one or more per command that has a record

}  // namespace xito_test
