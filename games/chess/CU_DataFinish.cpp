/*
 * Reads the shared result, then the hidden-piece text, in wire order; a short buffer gives null
 * and the ids are not parsed.
 */
#include "games/chess/CU_DataFinish.h"

#include "games/chess/ChessJson.h"

CU_DataFinish* CU_DataFinish::create() { return platform::autoreleased<CU_DataFinish>(); }

CU_DataFinish* CU_DataFinish::decode(platform::PayloadBuffer& buffer)
{
    platform::Retained<CU_DataFinish> record(create());
    record->readResult(buffer);
    record->hiddenJson = buffer.readText();
    if (buffer.failed())
        return nullptr;
    record->hiddenIds = ChessJson::readIds(record->hiddenJson);
    return record.get();
}
