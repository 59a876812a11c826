#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingSFSResponse.h"

using SAM_SFSResponse = SheddingSFSResponse<SamRules>;  // the Sâm table's decoder
