#pragma once

#include "games/sam_tlmn/SheddingFinishPlayerData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_FinishPlayerData = SheddingFinishPlayerData<SamRules>;  // the Sâm table's
