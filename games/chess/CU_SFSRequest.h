#pragma once

#include "games/chess/ChessSFSRequest.h"

// The Cờ úp table's requests; reached through Singleton<CU_SFSRequest>.
class CU_SFSRequest : public ChessSFSRequest<CoUpProtocol> {};
