#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// One line of the play history.
class DataHistoryPlayer : public platform::CountedObject {
public:
    static DataHistoryPlayer* create();

    std::string date;
    std::string action;
};
