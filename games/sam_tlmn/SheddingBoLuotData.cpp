/*
 * Supplies create() for pass records and instantiates the template for the two rule sets, Sâm and
 * Tlmn.
 */
#include "games/sam_tlmn/SheddingBoLuotData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingBoLuotData<Rules>* SheddingBoLuotData<Rules>::create() { return platform::autoreleased<SheddingBoLuotData>(); }

template class SheddingBoLuotData<SamRules>;
template class SheddingBoLuotData<TlmnRules>;
