#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingActionButtonDelegate.h"

using SAM_ActionButtonDelegate = SheddingActionButtonDelegate<SamRules>;  // the Sâm table's play buttons report here
