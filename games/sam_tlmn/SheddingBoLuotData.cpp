#include "games/sam_tlmn/SheddingBoLuotData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingBoLuotData<Rules>* SheddingBoLuotData<Rules>::create()
{
    auto* record = new SheddingBoLuotData();
    record->autorelease();
    return record;
}

template class SheddingBoLuotData<SamRules>;
template class SheddingBoLuotData<TlmnRules>;
