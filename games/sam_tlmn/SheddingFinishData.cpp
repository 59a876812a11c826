/*
 * Makes a hand-result record that starts with an empty row list, instantiated here once for each
 * game.
 */
#include "games/sam_tlmn/SheddingFinishData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingFinishData<Rules>* SheddingFinishData<Rules>::create() { return platform::autoreleased<SheddingFinishData>(); }

template class SheddingFinishData<SamRules>;
template class SheddingFinishData<TlmnRules>;
