#pragma once

#include "games/sam_tlmn/SheddingButtonBarTop.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_ButtonBarTop = SheddingButtonBarTop<TlmnRules>;  // the top bar of the Tiến lên table
