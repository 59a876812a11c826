#pragma once

#include "games/sam_tlmn/SheddingConfigData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_ConfigData = SheddingConfigData<TlmnRules>;  // the Tiến lên miền Nam table's
