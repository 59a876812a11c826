/*
 * Table records allocate through RecordBlocks and come autoreleased from create(), which copy()
 * uses too.
 */
#include "net/SFSTableData.h"

#include "net/RecordBlocks.h"

namespace {
using Blocks = RecordBlocks<SFSTableData, 1024>;  // a list at its largest
}

void* SFSTableData::operator new(size_t size) { return Blocks::take(size); }

void SFSTableData::operator delete(void* block, size_t size) { Blocks::give(block, size); }

SFSTableData* SFSTableData::create() { return platform::autoreleased<SFSTableData>(); }

// Starts from a fresh record with its own reference count, so text2 stays empty and turnSeconds 0
// whatever the source holds.
SFSTableData* SFSTableData::copy() const
{
    SFSTableData* table = create();
    table->name = name;
    table->text = text;
    table->bet = bet;
    table->maxPlayers = maxPlayers;
    table->playerCount = playerCount;
    table->headerValue = headerValue;
    table->hasJackpot = hasJackpot;
    table->isPlaying = isPlaying;
    table->isLocked = isLocked;
    return table;
}
