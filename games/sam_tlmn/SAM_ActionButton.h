#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingActionButton.h"

using SAM_ActionButton = SheddingActionButton<SamRules>;  // the play buttons of the Sâm table
