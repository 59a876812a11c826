#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCardManager.h"

using CardManager = SheddingCardManager<SamRules>;  // the Sâm table's cards
