#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One table of the lobby.
class SFSTableData : public platform::CountedObject {
public:
    static SFSTableData* create();

    std::string name;         // room name of the table, used to join it
    std::string text;         // description line
    std::string text2;        // second description line
    int32_t bet = 0;
    int32_t turnSeconds = 0;  // filled only by an invitation
    int32_t maxPlayers = 0;
    int32_t playerCount = 0;
    int16_t headerValue = 0;  // carried, not shown
    bool hasJackpot = false;
    bool isPlaying = false;
    bool isLocked = false;    // the table has a password
};
