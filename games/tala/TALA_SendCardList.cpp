#include "games/tala/TALA_SendCardList.h"

TALA_SendCardList* TALA_SendCardList::create()
{
    auto* record = new TALA_SendCardList();
    record->autorelease();
    return record;
}
