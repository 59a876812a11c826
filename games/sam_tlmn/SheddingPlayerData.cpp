#include "games/sam_tlmn/SheddingPlayerData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingPlayerData<Rules>* SheddingPlayerData<Rules>::create()
{
    auto* record = new SheddingPlayerData();
    record->autorelease();
    return record;
}

template class SheddingPlayerData<SamRules>;
template class SheddingPlayerData<TlmnRules>;
