#include "games/sam_tlmn/SheddingChangeTurnData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingChangeTurnData<Rules>* SheddingChangeTurnData<Rules>::create()
{
    auto* record = new SheddingChangeTurnData();
    record->autorelease();
    return record;
}

template class SheddingChangeTurnData<SamRules>;
template class SheddingChangeTurnData<TlmnRules>;
