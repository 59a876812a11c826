#include "games/sam_tlmn/SheddingStartGameData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingStartGameData<Rules>* SheddingStartGameData<Rules>::create()
{
    auto* record = new SheddingStartGameData();
    record->autorelease();
    return record;
}

template class SheddingStartGameData<SamRules>;
template class SheddingStartGameData<TlmnRules>;
