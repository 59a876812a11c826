#pragma once

#include "games/sam_tlmn/SheddingDanhData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_DanhData = SheddingDanhData<TlmnRules>;  // the Tiến lên miền Nam table's
