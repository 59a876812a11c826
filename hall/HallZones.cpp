/*
 * Answers questions about the configured games and the player's own record by scanning the shared
 * lists in GVariables.
 */
#include "hall/HallZones.h"

#include "core/GVariables.h"
#include "net/SFSUserInfoData.h"

GameServerData* HallZones::selectCurrentGame()
{
    int32_t index = 0;
    for (GameServerData* game : *GVariables::m_vGameServerData) {
        if (game->id == GVariables::m_idCurrentGame) {
            GVariables::m_iCurrentGame = index;
            return game;
        }
        ++index;
    }
    // With no match, m_iCurrentGame keeps its earlier value.
    return nullptr;
}

bool HallZones::hasZone(int zone)
{
    // Checked before the cast below, which would turn -1 into a huge index.
    if (zone < 0)
        return false;
    for (GameServerData* game : *GVariables::m_vGameServerData)
        if (game->id == GVariables::m_idCurrentGame)
            return game->zones.at(static_cast<size_t>(zone)) != nullptr;
    return false;
}

bool HallZones::isOwnRecord(const SFSUserInfoData& record)
{
    // An id of 0 matches nothing, or two records without ids would pass for the same player.
    const SFSUserInfoData& self = *GVariables::selfInfo;
    // The server id names this session's user; the account id is the portal's own.
    if (record.serverUserId != 0 && record.serverUserId == self.serverUserId)
        return true;
    return record.accountId != 0 && record.accountId == self.accountId;
}
