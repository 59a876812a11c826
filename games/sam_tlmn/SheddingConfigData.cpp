/*
 * Makes a settings record for either game, with turn time and bet both 0 until the caller fills
 * them.
 */
#include "games/sam_tlmn/SheddingConfigData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingConfigData<Rules>* SheddingConfigData<Rules>::create() { return platform::autoreleased<SheddingConfigData>(); }

template class SheddingConfigData<SamRules>;
template class SheddingConfigData<TlmnRules>;
