#pragma once

#include "games/sam_tlmn/SheddingBoLuotData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_BoLuotData = SheddingBoLuotData<SamRules>;  // the Sâm table's
