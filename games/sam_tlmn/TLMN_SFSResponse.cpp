/*
 * Gives parse() an empty body: neither argument is read.
 */
#include "games/sam_tlmn/TLMN_SFSResponse.h"

void TLMN_SFSResponse::parse(const std::string&, platform::PayloadBuffer::Ptr) {}
