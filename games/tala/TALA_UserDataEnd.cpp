/*
 * Makes an empty, autoreleased result row for the caller to fill.
 */
#include "games/tala/TALA_UserDataEnd.h"

TALA_UserDataEnd* TALA_UserDataEnd::create() { return platform::autoreleased<TALA_UserDataEnd>(); }
