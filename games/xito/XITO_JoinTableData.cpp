/*
 * Supplies the factory for the join-table record; each call returns a new autoreleased object.
 */
#include "games/xito/XITO_JoinTableData.h"

XITO_JoinTableData* XITO_JoinTableData::create() { return platform::autoreleased<XITO_JoinTableData>(); }
