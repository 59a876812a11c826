#pragma once

#include "games/sam_tlmn/SheddingSettingDelegate.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_SettingDelegate = SheddingSettingDelegate<TlmnRules>;  // the settings popup's listener of the Tiến lên table
