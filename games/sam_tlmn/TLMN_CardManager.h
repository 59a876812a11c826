#pragma once

#include "games/sam_tlmn/SheddingCardManager.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_CardManager = SheddingCardManager<TlmnRules>;  // the Tiến lên miền Nam table's cards
