#pragma once

#include "games/sam_tlmn/SheddingJoinTableData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_JoinTableData = SheddingJoinTableData<TlmnRules>;  // the Tiến lên miền Nam table's
