/*
 * Creates the autoreleased record of two limits for both rule sets, each limit starting at zero.
 */
#include "games/sam_tlmn/SheddingMinMaxData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingMinMaxData<Rules>* SheddingMinMaxData<Rules>::create() { return platform::autoreleased<SheddingMinMaxData>(); }

template class SheddingMinMaxData<SamRules>;
template class SheddingMinMaxData<TlmnRules>;
