/*
 * Makes an autoreleased product record and stores the values in it as given.
 */
#include "store/DataConfigIAP.h"

DataConfigIAP* DataConfigIAP::create(std::string itemId, int32_t usd, int32_t money, int32_t bonus)
{
    auto* item = platform::autoreleased<DataConfigIAP>();
    item->item_id = std::move(itemId);
    item->usd = usd;
    item->money = money;
    item->bonus = bonus;
    return item;
}
