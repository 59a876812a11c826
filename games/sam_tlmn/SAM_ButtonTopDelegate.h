#pragma once

#include "games/sam_tlmn/SheddingButtonTopDelegate.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_ButtonTopDelegate = SheddingButtonTopDelegate<SamRules>;  // the top bar's listener of the Sâm table
