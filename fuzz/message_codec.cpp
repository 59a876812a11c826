// The game-server link's frames as the client reads them: a 4-byte length,
// the MessagePack body, again until the bytes end or a frame is refused. Each
// decoded map must encode, and its encoding must decode to the same encoding
// (compared as bytes: a NaN never equals itself). The fields the client reads
// from every event are read too.
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/room/ClientEvent.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/RoomProtocol.h"

using platform::MessageCodec;
using platform::ParamObject;
using platform::RoomProtocol;

namespace {

void checkMessage(const ParamObject::Ptr& message)
{
    std::vector<uint8_t> once;
    FUZZ_CHECK(MessageCodec::encodeBody(*message, once));  // within the depth it was read at
    std::string error;
    ParamObject::Ptr back = MessageCodec::decodeBody(once.data(), once.size(), &error);
    FUZZ_CHECK(back != nullptr);
    std::vector<uint8_t> twice;
    FUZZ_CHECK(MessageCodec::encodeBody(*back, twice));
    FUZZ_CHECK(once == twice);

    platform::ClientEvent event;
    event.params = message;
    (void)event.userAt(RoomProtocol::kUser);
    (void)event.userAt(RoomProtocol::kSender);
    (void)event.room();
    if (ParamObject::Ptr params = message->getObject(RoomProtocol::kParams))
        (void)params->getBuffer(ParamObject::kData);
    (void)message->getText(RoomProtocol::kKind);
    (void)message->getText(RoomProtocol::kCmd);
    (void)message->getInt(RoomProtocol::kSeq);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t at = 0;
    while (size - at >= MessageCodec::kHeaderBytes) {
        const uint32_t length = MessageCodec::bodyLength(data + at);
        at += MessageCodec::kHeaderBytes;
        if (length == 0 || length > MessageCodec::kMaxBodyBytes || length > size - at)
            return 0;  // the client closes the link here
        std::string error;
        ParamObject::Ptr message = MessageCodec::decodeBody(data + at, length, &error);
        if (!message) {
            FUZZ_CHECK(!error.empty());
            return 0;
        }
        checkMessage(message);
        at += length;
    }
    return 0;
}
