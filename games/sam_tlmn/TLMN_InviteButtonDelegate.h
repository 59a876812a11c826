#pragma once

#include "games/sam_tlmn/SheddingInviteButtonDelegate.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_InviteButtonDelegate = SheddingInviteButtonDelegate<TlmnRules>;  // the Tiến lên miền Nam table's invite buttons report here
