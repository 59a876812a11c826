#pragma once

#include "games/chess/ChessSFSRequest.h"

// The Cờ tướng table's requests; reached through Singleton<CT_SFSRequest>.
class CT_SFSRequest : public ChessSFSRequest<CoTuongProtocol> {};
