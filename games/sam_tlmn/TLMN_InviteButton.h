#pragma once

#include "games/sam_tlmn/SheddingInviteButton.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_InviteButton = SheddingInviteButton<TlmnRules>;  // the invite buttons of the Tiến lên miền Nam table
