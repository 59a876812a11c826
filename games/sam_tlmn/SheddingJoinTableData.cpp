/*
 * Creates the autoreleased join record for both rule sets, with numbers at zero, flags false and
 * lists empty.
 */
#include "games/sam_tlmn/SheddingJoinTableData.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"

template <class Rules>
SheddingJoinTableData<Rules>* SheddingJoinTableData<Rules>::create()
{
    return platform::autoreleased<SheddingJoinTableData>();
}

template class SheddingJoinTableData<SamRules>;
template class SheddingJoinTableData<TlmnRules>;
