#pragma once

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingTextPlayerDelegate.h"

using TextPlayerDelegate = SheddingTextPlayerDelegate<SamRules>;  // a Sâm seat listens to its seat text
