#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingInviteButton.h"

using SAM_InviteButton = SheddingInviteButton<SamRules>;  // the invite buttons of the Sâm table
