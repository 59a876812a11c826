#pragma once

#include "games/sam_tlmn/SheddingPlayers.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_Players = SheddingPlayers<TlmnRules>;  // the seat set of the Tiến lên table
