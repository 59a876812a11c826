#pragma once

#include "games/sam_tlmn/SheddingBoLuotData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_BoLuotData = SheddingBoLuotData<TlmnRules>;  // the Tiến lên miền Nam table's
