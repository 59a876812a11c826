#pragma once

#include "games/sam_tlmn/SheddingStartGameData.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_StartGameData = SheddingStartGameData<SamRules>;  // the Sâm table's
