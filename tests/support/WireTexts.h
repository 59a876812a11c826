#pragma once

#include <initializer_list>
#include <string>

#include "platform/room/PayloadBuffer.h"

namespace testsupport {

// The payload of texts one after the other, as a request carries them.
inline platform::PayloadBuffer::Bytes texts(std::initializer_list<std::string> values)
{
    platform::PayloadBuffer b;
    for (const std::string& v : values)
        b.writeText(v);
    return platform::PayloadBuffer::Bytes(b.data(), b.data() + b.length());
}

}  // namespace testsupport
