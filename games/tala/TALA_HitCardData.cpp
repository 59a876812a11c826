/*
 * Makes a discard record that offers no eating until canEat is set.
 */
#include "games/tala/TALA_HitCardData.h"

TALA_HitCardData* TALA_HitCardData::create() { return platform::autoreleased<TALA_HitCardData>(); }
