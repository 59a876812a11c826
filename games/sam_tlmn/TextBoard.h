#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingTextBoard.h"

using TextBoard = SheddingTextBoard<SamRules>;  // the Sâm table's combination banner
