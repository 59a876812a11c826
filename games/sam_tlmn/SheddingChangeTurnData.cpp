/*
 * Makes blank turn records whose playerId starts at 0, instantiated for both games because the
 * template body lives here.
 */
#include "games/sam_tlmn/SheddingChangeTurnData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingChangeTurnData<Rules>* SheddingChangeTurnData<Rules>::create()
{
    return platform::autoreleased<SheddingChangeTurnData>();
}

template class SheddingChangeTurnData<SamRules>;
template class SheddingChangeTurnData<TlmnRules>;
