#pragma once

#include "games/sam_tlmn/SheddingActionButtonDelegate.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_ActionButtonDelegate = SheddingActionButtonDelegate<TlmnRules>;  // the Tiến lên miền Nam table's play buttons report here
