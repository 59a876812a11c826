// XITO_SFSResponse::parse of a full five-seat "123" in a running hand and of a
// five-row "126", with one observer that keeps the record as the table will;
// the release pool is drained each round, as a frame would.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Singleton.h"
#include "games/xito/XITO_SFSResponse.h"
#include "platform/base/CountedObject.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"

using platform::PayloadBuffer;

namespace {

// Fields carry no names here, so the order and width of the writes are the format: they have to
// match what the parser reads for "123". The short 5 before the loop has to equal the number of
// seat rows that follow.
PayloadBuffer::Ptr joinTable()
{
    auto b = PayloadBuffer::create();
    b->writeInt(1000);
    b->writeInt(0);
    b->writeInt(0);
    b->writeInt(7);
    b->writeBool(true);
    b->writeInt(15);
    b->writeShort(5);
    for (int16_t seat = 1; seat <= 5; ++seat) {
        b->writeShort(seat);
        b->writeBool(false);
        b->writeInt(0);
        b->writeInt(500 + seat);
        b->writeInt(seat);
        b->writeText("Nguyễn Văn Thống");
        b->writeDouble(150000.0 * seat);
        b->writeText("");
        b->writeBool(false);
        b->writeText("3,17,24,8,");
        b->writeShort(0);
    }
    return b;
}

// Same rule as joinTable(): write order is the format, and the short 5 announces the rows. Seat 1
// gains 12000 and the other four lose 3000 each, so the amounts sum to zero.
PayloadBuffer::Ptr result()
{
    auto b = PayloadBuffer::create();
    b->writeInt(0);
    b->writeShort(5);
    for (int16_t seat = 1; seat <= 5; ++seat) {
        b->writeShort(seat);
        b->writeInt(seat);
        b->writeInt(500 + seat);
        b->writeDouble(seat == 1 ? 12000 : -3000);
        b->writeShort(static_cast<int16_t>(seat * 4));
        b->writeText(seat == 1 ? "Thắng! Thùng Phá Sảnh" : "Thua! Đôi");
    }
    return b;
}

// Parses the same buffer in each iteration, so it relies on parse() being able to read it again
// from the start. The address of kept doubles as the observer's identity.
void parseOne(benchmark::State& state, const char* command, const PayloadBuffer::Ptr& buffer)
{
    int kept = 0;
    platform::Retained<platform::CountedObject> last;
    platform::NoticeBoard::instance().addObserver(&kept, command, [&](platform::CountedObject* o) {
        // Retaining the record keeps it alive past the pool drain; the next message replaces it.
        last = o;
        ++kept;
    });
    XITO_SFSResponse& parser = *Singleton<XITO_SFSResponse>::getInstance();
    for (auto _ : state) {
        parser.parse(command, buffer);
        platform::ReleasePool::instance().drain();
    }
    // The observer captures locals by reference, so it has to be gone before this function
    // returns.
    platform::NoticeBoard::instance().removeAllObservers(&kept);
    // Each parse must post exactly one notice; a payload the parser rejects would otherwise show
    // up as a very fast result.
    if (kept != static_cast<int>(state.iterations()))
        state.SkipWithError("a message was dropped");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer->length()));
}

void BM_JoinTableFiveSeatsInHand(benchmark::State& state) { parseOne(state, "123", joinTable()); }
void BM_ResultFiveRows(benchmark::State& state) { parseOne(state, "126", result()); }

}  // namespace

BENCHMARK(BM_JoinTableFiveSeatsInHand);
BENCHMARK(BM_ResultFiveRows);
