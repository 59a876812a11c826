/*
 * Makes summary rows that are already autoreleased, so a holder that needs one for longer must
 * retain it, as OVFinishPopup's list does.
 */
#include "ui/FinishPlayerData.h"

FinishPlayerData* FinishPlayerData::create() { return platform::autoreleased<FinishPlayerData>(); }

FinishPlayerData* FinishPlayerData::create(const std::string& name, const std::string& detail, double moneyChange)
{
    FinishPlayerData* row = create();
    row->name = name;
    row->detail = detail;
    row->moneyChange = moneyChange;
    return row;
}
