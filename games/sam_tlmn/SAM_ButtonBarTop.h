#pragma once

#include "games/sam_tlmn/SheddingButtonBarTop.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_ButtonBarTop = SheddingButtonBarTop<SamRules>;  // the top bar of the Sâm table
