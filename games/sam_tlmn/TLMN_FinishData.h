#pragma once

#include "games/sam_tlmn/SheddingFinishData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_FinishData = SheddingFinishData<TlmnRules>;  // the Tiến lên miền Nam table's
