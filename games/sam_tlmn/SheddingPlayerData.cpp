/*
 * Creates player records through the platform's autorelease helper and instantiates the class for
 * both games, whose rules are included here.
 */
#include "games/sam_tlmn/SheddingPlayerData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingPlayerData<Rules>* SheddingPlayerData<Rules>::create() { return platform::autoreleased<SheddingPlayerData>(); }

template class SheddingPlayerData<SamRules>;
template class SheddingPlayerData<TlmnRules>;
