#pragma once

#include "games/sam_tlmn/SheddingPlayerDelegate.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_PlayerDelegate = SheddingPlayerDelegate<TlmnRules>;  // a seat's listener of the Tiến lên table
