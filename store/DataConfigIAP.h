#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One in-app product of the item-list service.
class DataConfigIAP : public platform::CountedObject {
public:
    static DataConfigIAP* create(std::string itemId, int32_t usd, int32_t money, int32_t bonus);  // autoreleased

    std::string item_id;  // the store's product id, handed to the purchase as it came
    int32_t usd = 0;      // the price the service claims, shown with " VND"
    int32_t money = 0;    // the chips it gives
    int32_t bonus = 0;    // received, not shown
};
