#pragma once

#include "games/sam_tlmn/SheddingChangeIdData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_ChangeIdData = SheddingChangeIdData<TlmnRules>;  // the Tiến lên miền Nam table's
