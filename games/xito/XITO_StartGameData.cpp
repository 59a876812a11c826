/*
 * Creates hand-start records whose player and card lists begin empty.
 */
#include "games/xito/XITO_StartGameData.h"

XITO_StartGameData* XITO_StartGameData::create() { return platform::autoreleased<XITO_StartGameData>(); }
