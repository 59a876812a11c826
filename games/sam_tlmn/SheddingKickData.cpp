/*
 * Creates the autoreleased kick record for both rule sets, its message empty until a caller fills
 * it.
 */
#include "games/sam_tlmn/SheddingKickData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingKickData<Rules>* SheddingKickData<Rules>::create() { return platform::autoreleased<SheddingKickData>(); }

template class SheddingKickData<SamRules>;
template class SheddingKickData<TlmnRules>;
