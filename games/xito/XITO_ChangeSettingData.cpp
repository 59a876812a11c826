/*
 * Makes autoreleased settings objects; whoever keeps one must retain it.
 */
#include "games/xito/XITO_ChangeSettingData.h"

XITO_ChangeSettingData* XITO_ChangeSettingData::create() { return platform::autoreleased<XITO_ChangeSettingData>(); }
