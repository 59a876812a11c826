#pragma once

#include "games/sam_tlmn/SheddingStartGameData.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_StartGameData = SheddingStartGameData<TlmnRules>;  // the Tiến lên miền Nam table's
