#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingTextPlayer.h"

using TextPlayer = SheddingTextPlayer<SamRules>;  // the seat texts of the Sâm table
