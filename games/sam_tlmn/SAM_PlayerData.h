#pragma once

#include "games/sam_tlmn/SheddingPlayerData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_PlayerData = SheddingPlayerData<SamRules>;  // the Sâm table's
