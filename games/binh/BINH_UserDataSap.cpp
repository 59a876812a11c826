/*
 * Makes the autoreleased sweep record, its id zero and flags false.
 */
#include "games/binh/BINH_UserDataSap.h"

BINH_UserDataSap* BINH_UserDataSap::create() { return platform::autoreleased<BINH_UserDataSap>(); }
