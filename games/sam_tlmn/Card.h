#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCard.h"

using Card = SheddingCard<SamRules>;  // a card of the Sâm table
