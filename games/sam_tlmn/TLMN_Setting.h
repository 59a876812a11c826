#pragma once

#include "games/sam_tlmn/SheddingSetting.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_Setting = SheddingSetting<TlmnRules>;  // the table settings popup of the Tiến lên table
