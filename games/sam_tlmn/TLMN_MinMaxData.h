#pragma once

#include "games/sam_tlmn/SheddingMinMaxData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_MinMaxData = SheddingMinMaxData<TlmnRules>;  // the Tiến lên miền Nam table's
