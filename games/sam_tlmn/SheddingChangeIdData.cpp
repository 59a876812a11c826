#include "games/sam_tlmn/SheddingChangeIdData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingChangeIdData<Rules>* SheddingChangeIdData<Rules>::create()
{
    auto* record = new SheddingChangeIdData();
    record->autorelease();
    return record;
}

template class SheddingChangeIdData<SamRules>;
template class SheddingChangeIdData<TlmnRules>;
