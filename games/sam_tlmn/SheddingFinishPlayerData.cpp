/*
 * Makes a result row that counts as lost, with code 55 and won false, until its creator sets it
 * otherwise.
 */
#include "games/sam_tlmn/SheddingFinishPlayerData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingFinishPlayerData<Rules>* SheddingFinishPlayerData<Rules>::create()
{
    return platform::autoreleased<SheddingFinishPlayerData>();
}

template class SheddingFinishPlayerData<SamRules>;
template class SheddingFinishPlayerData<TlmnRules>;
