#pragma once

#include "net/SFSTableData.h"
#include "platform/base/CountedList.h"

// The tables of the lobby, numbered ones first.
class SFSLobbyInfoData : public platform::CountedObject {
public:
    static SFSLobbyInfoData* create();

    platform::CountedList<SFSTableData> tables;
};
