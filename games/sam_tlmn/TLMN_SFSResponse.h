#pragma once

#include "games/sam_tlmn/SheddingSFSResponse.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_SFSResponse = SheddingSFSResponse<TlmnRules>;  // the Tiến lên miền Nam table's decoder
