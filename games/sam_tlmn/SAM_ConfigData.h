#pragma once

#include "games/sam_tlmn/SheddingConfigData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_ConfigData = SheddingConfigData<SamRules>;  // the Sâm table's
