#pragma once

#include "core/GameServerData.h"

class SFSUserInfoData;

// What the zone chooser and the lobby both ask of the configuration and the own record.
class HallZones {
public:
    // The first configured game of m_idCurrentGame, made m_iCurrentGame; none when not configured.
    static GameServerData* selectCurrentGame();
    static bool hasZone(int zone);                           // the current game lists zone `zone`
    static bool isOwnRecord(const SFSUserInfoData& record);  // the server's record of this player
};
