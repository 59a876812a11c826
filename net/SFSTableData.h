#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One table of the lobby.
class SFSTableData : public platform::CountedObject {
public:
    static SFSTableData* create();
    // Lists come with dozens of tables and go at the next list: their blocks are reused.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
    SFSTableData* copy() const;    // every field but text2 and turnSeconds; autoreleased

    std::string name;              // the room name, used to join it
    std::string text;              // always "Enjoy the game"
    std::string text2;             // "Enjoy the game" on tables the list's tail updated
    int32_t bet = 0;
    int32_t turnSeconds = 0;       // filled only by an invitation
    int32_t maxPlayers = 0;
    int32_t playerCount = 0;
    int16_t headerValue = 0;       // carried, not shown
    bool hasJackpot = false;
    bool isPlaying = false;
    bool isLocked = false;
};
