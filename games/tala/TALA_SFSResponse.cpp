#include "games/tala/TALA_SFSResponse.h"

void TALA_SFSResponse::TALA_parse(const std::string&, platform::PayloadBuffer::Ptr) {}
