// The record decoders every screen shares. Input: 1 byte picks the decoder,
// the rest is its buffer (for the sign-in error, its JSON text). A decoder
// that refuses a record makes no object at all; one that accepts it hands
// out an autoreleased record that the end of the frame frees.
#include <string>

#include "fuzz/FuzzCheck.h"
#include "net/ErrorData.h"
#include "net/InviteData.h"
#include "net/ListWaitingData.h"
#include "net/RemindData.h"
#include "net/SFSLoginError.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/ReleasePool.h"

using platform::CountedObject;
using platform::PayloadBuffer;

namespace {

using Decode = CountedObject* (*)(PayloadBuffer&);

const Decode kDecoders[] = {
    [](PayloadBuffer& b) -> CountedObject* { return ErrorData::decode(b); },
    [](PayloadBuffer& b) -> CountedObject* { return InviteData::decode(b); },
    [](PayloadBuffer& b) -> CountedObject* { return ListWaitingData::decode(b); },
    [](PayloadBuffer& b) -> CountedObject* { return RemindData::decode(b); },
    [](PayloadBuffer& b) -> CountedObject* { return TourData::decode(b); },
    [](PayloadBuffer& b) -> CountedObject* { return SFSUserInfoData::decodeInfoPlayer(b); },
};
constexpr size_t kDecoderCount = sizeof kDecoders / sizeof kDecoders[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    platform::ReleasePool& pool = platform::ReleasePool::instance();
    pool.drain();
    const int64_t live = CountedObject::liveObjects();
    const size_t pick = data[0] % (kDecoderCount + 1);
    if (pick == kDecoderCount) {
        SFSLoginError* error = SFSLoginError::fromErrorMessage(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        FUZZ_CHECK(error != nullptr && pool.contains(error));
    } else {
        PayloadBuffer buf(data + 1, size - 1);
        CountedObject* record = kDecoders[pick](buf);
        if (record)
            FUZZ_CHECK(pool.contains(record));
        else
            FUZZ_CHECK(CountedObject::liveObjects() == live);
    }
    pool.drain();
    FUZZ_CHECK(CountedObject::liveObjects() == live);
    return 0;
}
