/*
 * An empty parse body: command and buffer are both ignored here.
 */
#include "games/chess/CT_SFSResponse.h"

void CT_SFSResponse::parse(const std::string&, platform::PayloadBuffer::Ptr) {}
