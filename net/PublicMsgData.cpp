/*
 * Makes blank chat records that OnPublicMessage fills before posting them.
 */
#include "net/PublicMsgData.h"

PublicMsgData* PublicMsgData::create()
{
    auto* record = new PublicMsgData();
    record->autorelease();
    return record;
}
