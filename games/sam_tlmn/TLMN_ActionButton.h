#pragma once

#include "games/sam_tlmn/SheddingActionButton.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_ActionButton = SheddingActionButton<TlmnRules>;  // the play buttons of the Tiến lên miền Nam table
