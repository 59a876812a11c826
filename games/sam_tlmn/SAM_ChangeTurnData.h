#pragma once

#include "games/sam_tlmn/SheddingChangeTurnData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_ChangeTurnData = SheddingChangeTurnData<SamRules>;  // the Sâm table's
