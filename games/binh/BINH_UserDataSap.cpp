#include "games/binh/BINH_UserDataSap.h"

BINH_UserDataSap* BINH_UserDataSap::create()
{
    auto* record = new BINH_UserDataSap();
    record->autorelease();
    return record;
}
