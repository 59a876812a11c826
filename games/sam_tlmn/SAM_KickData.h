#pragma once

#include "games/sam_tlmn/SheddingKickData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_KickData = SheddingKickData<SamRules>;  // the Sâm table's
