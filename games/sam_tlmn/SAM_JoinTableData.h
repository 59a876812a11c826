#pragma once

#include "games/sam_tlmn/SheddingJoinTableData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_JoinTableData = SheddingJoinTableData<SamRules>;  // the Sâm table's
