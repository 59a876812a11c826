/*
 * An empty parse body: command and buffer are both ignored here.
 */
#include "games/chess/CU_SFSResponse.h"

void CU_SFSResponse::parse(const std::string&, platform::PayloadBuffer::Ptr) {}
