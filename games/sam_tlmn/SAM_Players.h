#pragma once

#include "games/sam_tlmn/SheddingPlayers.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_Players = SheddingPlayers<SamRules>;  // the seat set of the Sâm table
