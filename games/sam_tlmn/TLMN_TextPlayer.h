#pragma once

#include "games/sam_tlmn/SheddingTextPlayer.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_TextPlayer = SheddingTextPlayer<TlmnRules>;  // the seat texts of the Tiến lên miền Nam table
