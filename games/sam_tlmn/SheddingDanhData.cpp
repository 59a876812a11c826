/*
 * Makes an empty play record for either game: ids and type 0, no cards, ready to be filled.
 */
#include "games/sam_tlmn/SheddingDanhData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingDanhData<Rules>* SheddingDanhData<Rules>::create() { return platform::autoreleased<SheddingDanhData>(); }

template class SheddingDanhData<SamRules>;
template class SheddingDanhData<TlmnRules>;
