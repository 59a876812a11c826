#pragma once

#include "games/sam_tlmn/SheddingTextPlayerDelegate.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_TextPlayerDelegate = SheddingTextPlayerDelegate<TlmnRules>;  // a Tiến lên miền Nam seat listens to its seat text
