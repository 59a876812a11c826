#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

namespace platform {
class CountedObject;
}

// Decodes the Xì tố table's responses and posts every command, known or not,
// under its own text (through CommandNotice, so names of client events are
// dropped). A command it has no decoder for, "103" and "107" among them, is
// posted with no object and nothing read. A message that is short, cut inside
// an entry, or carries a seat outside 1..5, a card outside -1..27 or money
// that is not a number is dropped whole: nothing is posted. "108" never comes
// here: the router echoes it. No state: the same bytes always give the same record.
class XITO_SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);  // buffer may be null

private:
    // Each reads one whole message from the start: the record autoreleased, or none to drop it.
    using Decoder = platform::CountedObject* (*)(platform::PayloadBuffer& buffer);
    static Decoder findDecoder(const std::string& command);

    static platform::CountedObject* JoinTable(platform::PayloadBuffer& buffer);        // "123" XITO_JoinTableData
    static platform::CountedObject* SetConfig(platform::PayloadBuffer& buffer);        // "118" XITO_ChangeSettingData
    static platform::CountedObject* MaxMin(platform::PayloadBuffer& buffer);           // "115" XITO_MaxMinData
    static platform::CountedObject* SitDown(platform::PayloadBuffer& buffer);          // "120" XITO_PlayerData
    static platform::CountedObject* OnListWaiting(platform::PayloadBuffer& buffer);    // ListWaitingData
    static platform::CountedObject* StartGame(platform::PayloadBuffer& buffer);        // "129" XITO_StartGameData
    static platform::CountedObject* PickACard(platform::PayloadBuffer& buffer);        // "114", "119" XITO_PickACardData
    static platform::CountedObject* DrawCard(platform::PayloadBuffer& buffer);         // "127" XITO_DrawData
    static platform::CountedObject* ChangeTurn(platform::PayloadBuffer& buffer);       // "128" XITO_PlayerData, userId only
    static platform::CountedObject* BoBai(platform::PayloadBuffer& buffer);            // "109" XITO_PlayerData, userId only
    static platform::CountedObject* TheoCuoc(platform::PayloadBuffer& buffer);         // "110" XITO_ToData
    static platform::CountedObject* TangCuoc(platform::PayloadBuffer& buffer);         // "111" XITO_ToData
    static platform::CountedObject* TongKet(platform::PayloadBuffer& buffer);          // "126" XITO_TongKetData
    static platform::CountedObject* Error(platform::PayloadBuffer& buffer);            // "error_rs" ErrorData
    static platform::CountedObject* onGetInfoPlayer(platform::PayloadBuffer& buffer);  // "info_player_rs" SFSUserInfoData
    static platform::CountedObject* getTour(platform::PayloadBuffer& buffer);          // "timetour_rs" TourData
};
