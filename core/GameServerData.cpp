#include "core/GameServerData.h"

GameServerData* GameServerData::create()
{
    auto* game = new GameServerData();
    game->autorelease();
    return game;
}
