#pragma once

#include "games/sam_tlmn/SheddingTextBoard.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_TextBoard = SheddingTextBoard<TlmnRules>;  // the Tiến lên miền Nam table's combination banner
