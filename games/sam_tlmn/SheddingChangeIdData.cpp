/*
 * Makes blank id-pair records, both ids 0, and instantiates the factory for each game so that
 * callers can link.
 */
#include "games/sam_tlmn/SheddingChangeIdData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingChangeIdData<Rules>* SheddingChangeIdData<Rules>::create()
{
    return platform::autoreleased<SheddingChangeIdData>();
}

template class SheddingChangeIdData<SamRules>;
template class SheddingChangeIdData<TlmnRules>;
