#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingInviteButtonDelegate.h"

using SAM_InviteButtonDelegate = SheddingInviteButtonDelegate<SamRules>;  // the Sâm table's invite buttons report here
