#pragma once

#include "games/sam_tlmn/SheddingFinishData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_FinishData = SheddingFinishData<SamRules>;  // the Sâm table's
