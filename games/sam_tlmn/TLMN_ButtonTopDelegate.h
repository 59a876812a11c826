#pragma once

#include "games/sam_tlmn/SheddingButtonTopDelegate.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_ButtonTopDelegate = SheddingButtonTopDelegate<TlmnRules>;  // the top bar's listener of the Tiến lên table
