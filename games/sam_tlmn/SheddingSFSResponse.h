#pragma once

#include <string>
#include <vector>

#include "games/sam_tlmn/SheddingBoLuotData.h"
#include "games/sam_tlmn/SheddingChangeIdData.h"
#include "games/sam_tlmn/SheddingChangeTurnData.h"
#include "games/sam_tlmn/SheddingConfigData.h"
#include "games/sam_tlmn/SheddingDanhData.h"
#include "games/sam_tlmn/SheddingFinishData.h"
#include "games/sam_tlmn/SheddingJoinTableData.h"
#include "games/sam_tlmn/SheddingKickData.h"
#include "games/sam_tlmn/SheddingMinMaxData.h"
#include "games/sam_tlmn/SheddingPlayerData.h"
#include "games/sam_tlmn/SheddingStartGameData.h"
#include "platform/room/PayloadBuffer.h"

class ErrorData;
class ListWaitingData;
class RemindData;
class SFSUserInfoData;
class TourData;

// Decodes the responses of a shedding table and posts each under its command text.
// Stateless; it reads only the own zone and account id from GVariables.
//
// A message that ends inside a field, or carries a card id outside 1..52 (-1 only
// between board sets), or a count past what a table can hold, is dropped whole:
// nothing is built and nothing posted. A command with no decoder ("116" among
// them) is posted with no object.
template <class Rules>
class SheddingSFSResponse {
public:
    using PlayerData = SheddingPlayerData<Rules>;
    using JoinTableData = SheddingJoinTableData<Rules>;
    using StartGameData = SheddingStartGameData<Rules>;
    using DanhData = SheddingDanhData<Rules>;
    using BoLuotData = SheddingBoLuotData<Rules>;
    using ChangeTurnData = SheddingChangeTurnData<Rules>;
    using ChangeIdData = SheddingChangeIdData<Rules>;
    using KickData = SheddingKickData<Rules>;
    using MinMaxData = SheddingMinMaxData<Rules>;
    using ConfigData = SheddingConfigData<Rules>;
    using FinishPlayerData = SheddingFinishPlayerData<Rules>;
    using FinishData = SheddingFinishData<Rules>;
    using Buffer = platform::PayloadBuffer;

    // The router's entry; `buffer` is null when the response has no "d".
    void parse(const std::string& command, Buffer::Ptr buffer);

    // --- one decoder per command: a new autoreleased record, or none when dropped
    PlayerData* onUpdateUser(Buffer& buffer);           // "2", a balance changed
    KickData* onKick(Buffer& buffer);                   // "104"
    ConfigData* onNewconfig(Buffer& buffer);            // "106"
    JoinTableData* onJoinTable(Buffer& buffer);         // "108", the snapshot on joining
    PlayerData* onAddOneUser(Buffer& buffer);           // "109", a player sat down
    PlayerData* onRemoveOneUser(Buffer& buffer);        // "110", only serverUserId filled
    ChangeIdData* onChangeId(Buffer& buffer);           // "111", old and new id
    ChangeIdData* onChangePos(Buffer& buffer);          // "115", two players swap seats
    MinMaxData* onMinMax(Buffer& buffer);               // "117"
    StartGameData* onStartGame(Buffer& buffer);         // "120"
    DanhData* onDanh(Buffer& buffer);                   // "121"
    ChangeTurnData* onChangeTurn(Buffer& buffer);       // "122", a new round
    ChangeTurnData* onChangeTurnBao(Buffer& buffer) requires Rules::kHasBao;  // "129"
    BoLuotData* onBo(Buffer& buffer);                   // "123"
    FinishData* onFinish(Buffer& buffer);               // "124"
    ListWaitingData* onListWaiting(Buffer& buffer);     // "client_listWaitingHandlerRs"
    RemindData* onCheckReconnect(Buffer& buffer);       // "check_reconnect"
    ErrorData* onError(Buffer& buffer);                 // "error_rs"
    SFSUserInfoData* onGetInfoPlayer(Buffer& buffer);   // "info_player_rs"
    TourData* getTour(Buffer& buffer);                  // "timetour_rs"

private:
    using Ids = std::vector<int32_t>;

    static void readEntryHead(Buffer& buffer, PlayerData& player);              // entry fields 1 to 9
    static bool readSnapshotHand(Buffer& buffer, bool own, PlayerData& player);  // false when short or hostile
    static Ids readShorts(Buffer& buffer, int count);                           // `count` already bounded
    static bool allFaceUp(const Ids& ids);                                      // every id within 1..52
    static bool isOwn(const PlayerData& player);
    static bool inTourZone();
};
