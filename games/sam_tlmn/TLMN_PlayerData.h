#pragma once

#include "games/sam_tlmn/SheddingPlayerData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_PlayerData = SheddingPlayerData<TlmnRules>;  // the Tiến lên miền Nam table's
