#pragma once

#include "games/sam_tlmn/SheddingSettingDelegate.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_SettingDelegate = SheddingSettingDelegate<SamRules>;  // the settings popup's listener of the Sâm table
