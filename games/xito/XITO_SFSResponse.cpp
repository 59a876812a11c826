#include "games/xito/XITO_SFSResponse.h"

void XITO_SFSResponse::parse(const std::string&, platform::PayloadBuffer::Ptr) {}
