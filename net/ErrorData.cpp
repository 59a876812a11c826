/*
 * Makes blank, autoreleased error records with flag false and texts empty.
 */
#include "net/ErrorData.h"

ErrorData* ErrorData::create()
{
    auto* record = new ErrorData();
    record->autorelease();
    return record;
}
