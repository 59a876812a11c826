#pragma once

#include "games/sam_tlmn/SheddingFinishPopup.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_FinishPopup = SheddingFinishPopup<SamRules>;  // the end-of-game summary of the Sâm table
