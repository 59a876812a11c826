#pragma once

#include <string>

#include "core/ZoneData.h"
#include "platform/base/CountedList.h"

// One game of the remote configuration with its zones in file order.
class GameServerData : public platform::CountedObject {
public:
    static GameServerData* create();

    platform::CountedList<ZoneData> zones;
    std::string id;          // "TALA", "BINH", "SAM", "TLMN", "XITO", "COTUONG", "COUP"
    std::string name;
    std::string lobbyzone;   // the zone signed in to from the zone chooser
    bool showMoneyADD = false;  // top-up is offered
    bool showMoneyIOS = false;
};
