#pragma once

#include "games/sam_tlmn/SheddingChangeIdData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_ChangeIdData = SheddingChangeIdData<SamRules>;  // the Sâm table's
