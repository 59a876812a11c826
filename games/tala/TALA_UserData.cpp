/*
 * Makes a blank table state; retain it to keep it longer.
 */
#include "games/tala/TALA_UserData.h"

TALA_UserData* TALA_UserData::create() { return platform::autoreleased<TALA_UserData>(); }
