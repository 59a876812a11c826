/*
 * Makes the table's error record, which adds no fields to ErrorData.
 */
#include "games/tala/TALA_SFSErrorData.h"

TALA_SFSErrorData* TALA_SFSErrorData::create() { return platform::autoreleased<TALA_SFSErrorData>(); }
