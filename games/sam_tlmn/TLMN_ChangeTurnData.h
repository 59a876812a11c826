#pragma once

#include "games/sam_tlmn/SheddingChangeTurnData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_ChangeTurnData = SheddingChangeTurnData<TlmnRules>;  // the Tiến lên miền Nam table's
