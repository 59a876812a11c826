#pragma once

#include "games/sam_tlmn/SheddingPlayer.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_Player = SheddingPlayer<TlmnRules>;  // a seat of the Tiến lên table
