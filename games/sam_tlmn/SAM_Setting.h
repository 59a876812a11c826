#pragma once

#include "games/sam_tlmn/SheddingSetting.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_Setting = SheddingSetting<SamRules>;  // the table settings popup of the Sâm table
