#include "games/sam_tlmn/SheddingJoinTableData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingJoinTableData<Rules>* SheddingJoinTableData<Rules>::create()
{
    auto* record = new SheddingJoinTableData();
    record->autorelease();
    return record;
}

template class SheddingJoinTableData<SamRules>;
template class SheddingJoinTableData<TlmnRules>;
