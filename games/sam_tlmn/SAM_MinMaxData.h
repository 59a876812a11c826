#pragma once

#include "games/sam_tlmn/SheddingMinMaxData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_MinMaxData = SheddingMinMaxData<SamRules>;  // the Sâm table's
