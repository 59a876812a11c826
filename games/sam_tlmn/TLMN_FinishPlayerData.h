#pragma once

#include "games/sam_tlmn/SheddingFinishPlayerData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_FinishPlayerData = SheddingFinishPlayerData<TlmnRules>;  // the Tiến lên miền Nam table's
