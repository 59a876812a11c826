/*
 * Makes an autoreleased top-up option and stores the values as given.
 */
#include "store/DataSMS.h"

DataSMS* DataSMS::create(int32_t money, std::string des, double amount)
{
    auto* option = platform::autoreleased<DataSMS>();
    option->money = money;
    option->des = std::move(des);
    option->amount = amount;
    return option;
}
