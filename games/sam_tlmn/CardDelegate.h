#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCardDelegate.h"

using CardDelegate = SheddingCardDelegate<SamRules>;  // taps on the Sâm table's cards
