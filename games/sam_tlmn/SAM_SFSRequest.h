#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingSFSRequest.h"

using SAM_SFSRequest = SheddingSFSRequest<SamRules>;  // the Sâm table's requests
