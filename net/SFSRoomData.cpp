/*
 * Routes new and delete of room records through one RecordBlocks instantiation, while create()
 * hands each record out autoreleased.
 */
#include "net/SFSRoomData.h"

#include "net/RecordBlocks.h"

namespace {
using Blocks = RecordBlocks<SFSRoomData, 256>;
}

void* SFSRoomData::operator new(size_t size) { return Blocks::take(size); }

void SFSRoomData::operator delete(void* block, size_t size) { Blocks::give(block, size); }

SFSRoomData* SFSRoomData::create() { return platform::autoreleased<SFSRoomData>(); }
