#pragma once

#include "games/sam_tlmn/SheddingFinishPopup.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_FinishPopup = SheddingFinishPopup<TlmnRules>;  // the end-of-game summary of the Tiến lên table
