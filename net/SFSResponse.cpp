#include "net/SFSResponse.h"

void SFSResponse::parse(const std::string&, platform::PayloadBuffer::Ptr) {}
