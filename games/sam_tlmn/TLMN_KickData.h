#pragma once

#include "games/sam_tlmn/SheddingKickData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_KickData = SheddingKickData<TlmnRules>;  // the Tiến lên miền Nam table's
