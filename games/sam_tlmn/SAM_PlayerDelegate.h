#pragma once

#include "games/sam_tlmn/SheddingPlayerDelegate.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_PlayerDelegate = SheddingPlayerDelegate<SamRules>;  // a seat's listener of the Sâm table
