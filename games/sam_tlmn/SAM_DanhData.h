#pragma once

#include "games/sam_tlmn/SheddingDanhData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_DanhData = SheddingDanhData<SamRules>;  // the Sâm table's
