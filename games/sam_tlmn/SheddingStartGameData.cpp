/*
 * Makes the autoreleased start-of-hand record and instantiates it for both rule sets, since
 * create()'s body is visible only here.
 */
#include "games/sam_tlmn/SheddingStartGameData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingStartGameData<Rules>* SheddingStartGameData<Rules>::create()
{
    return platform::autoreleased<SheddingStartGameData>();
}

template class SheddingStartGameData<SamRules>;
template class SheddingStartGameData<TlmnRules>;
