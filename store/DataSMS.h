#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One SMS top-up option of the top-up service, in reply order.
class DataSMS : public platform::CountedObject {
public:
    static DataSMS* create(int32_t money, std::string des, double amount);  // autoreleased

    int32_t money = 0;   // the amount key the SMS form offers and sends
    std::string des;     // the words shown for that amount
    double amount = 0;   // received, not used
};
