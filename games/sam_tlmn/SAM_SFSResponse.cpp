/*
 * Defines the Sâm decoder's parse with an empty body: both arguments are ignored.
 */
#include "games/sam_tlmn/SAM_SFSResponse.h"

void SAM_SFSResponse::parse(const std::string&, platform::PayloadBuffer::Ptr) {}
