#pragma once

#include "games/sam_tlmn/SheddingSFSRequest.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_SFSRequest = SheddingSFSRequest<TlmnRules>;  // the Tiến lên miền Nam table's requests
