#pragma once

#include "games/chess/ChessSFSResponse.h"

// Decodes the responses of the Cờ tướng table (scene 21); a command it does not know is ignored.
class CT_SFSResponse : public ChessSFSResponse<CoTuongProtocol> {};
