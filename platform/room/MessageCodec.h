#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/room/ParamObject.h"

namespace platform {

// Frames of the game-server link, shared by the client and the local peer:
// a 4-byte big-endian body length, then one MessagePack map (PROTOCOL.md).
class MessageCodec {
public:
    static constexpr size_t kHeaderBytes = 4;
    static constexpr uint32_t kMaxBodyBytes = 1u << 20;  // more is a protocol error
    static constexpr int kMaxDepth = 8;                  // nested maps, counting the frame's own

    // --- encoding; false when the object nests deeper than kMaxDepth or the body is too long
    static bool encodeBody(const ParamObject& message, std::vector<uint8_t>& out);
    static bool encodeFrame(const ParamObject& message, std::vector<uint8_t>& out);

    // --- decoding; bytes from the network, so any input is safe
    static uint32_t bodyLength(const uint8_t* header);   // kHeaderBytes bytes
    // The map, or null with a short reason. Entries whose key is not a text or
    // whose value has no ParamObject type (nil, arrays, ext) are left out; the
    // top-level keys so left out are listed in leftOut, for fields that must
    // have a type.
    static ParamObject::Ptr decodeBody(const uint8_t* data, size_t size, std::string* error = nullptr,
                                       std::vector<std::string>* leftOut = nullptr);
};

}  // namespace platform
