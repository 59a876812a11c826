#pragma once

#include "platform/room/PayloadBuffer.h"

// Runs a record decoder on a buffer that may be missing, as a decoder's caller does.
template <class Decode>
auto decodeFrom(platform::PayloadBuffer* buffer, Decode decode) -> decltype(decode(*buffer))
{
    return buffer ? decode(*buffer) : nullptr;
}
