#pragma once

#include "games/sam_tlmn/SheddingPlayer.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_Player = SheddingPlayer<SamRules>;  // a seat of the Sâm table
