#pragma once

#include "games/sam_tlmn/SheddingCardDelegate.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_CardDelegate = SheddingCardDelegate<TlmnRules>;  // taps on the Tiến lên miền Nam table's cards
