#pragma once

#include "games/sam_tlmn/SheddingCard.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_Card = SheddingCard<TlmnRules>;  // a card of the Tiến lên miền Nam table
