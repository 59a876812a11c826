#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// The tournament clock ("timetour_rs", "3").
class TourData : public platform::CountedObject {
public:
    static TourData* create();

    int32_t status = 0;       // 1 while a tournament runs: only then the screens count down
    double secondsLeft = 0;   // until it ends; stays 0 when status < 0
};
