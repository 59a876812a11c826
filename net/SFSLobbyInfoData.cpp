/*
 * Makes the empty, autoreleased table list that decodeTableList fills.
 */
#include "net/SFSLobbyInfoData.h"

SFSLobbyInfoData* SFSLobbyInfoData::create() { return platform::autoreleased<SFSLobbyInfoData>(); }
