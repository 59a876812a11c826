#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

namespace platform {
class CountedObject;
}

// Decodes the Tá lả table's responses into records and posts each under a
// "NOTI_TALA_" name of its own. A command it does not know is ignored, nothing read.
// A message that is short, has a list count past its end or carries a card id
// outside -1..51 is dropped whole: nothing is posted. The server's "108" never
// comes here: the router echoes it.
class TALA_SFSResponse {
public:
    void TALA_parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);  // buffer may be null

    // --- what the table scene observes
    static constexpr const char* kUserData = "NOTI_TALA_USERDATA";           // TALA_UserData
    static constexpr const char* kReconnect = "NOTI_TALA_RECONNECT";         // TALA_UserData
    static constexpr const char* kNewSfsId = "NOTI_TALA_NEWSFSID";           // TALA_NewSfsIdData
    static constexpr const char* kNewConfig = "NOTI_TALA_NEWCONFIG";         // TALA_ConfigData
    static constexpr const char* kMaxMin = "NOTI_TALA_MAXMIN";               // TALA_MinMaxData
    static constexpr const char* kChangePos = "NOTI_TALA_CHANGEPOS";         // TALA_ChangePosData
    static constexpr const char* kSendCardList = "NOTI_TALA_SENDCARDLIST";   // TALA_SendCardList
    static constexpr const char* kGetCard = "NOTI_TALA_GETCARD";             // TALA_GetCardData
    static constexpr const char* kHitCard = "NOTI_TALA_HITCARD";             // TALA_HitCardData
    static constexpr const char* kEatCard = "NOTI_TALA_EATCARD";             // TALA_EatCardData
    static constexpr const char* kHaBai = "NOTI_TALA_HABAI";                 // TALA_HaBaiData, the lay-down prompt
    static constexpr const char* kHaPhom = "NOTI_TALA_HAPHOM";               // TALA_HaBaiData, laid down
    static constexpr const char* kGuiBai = "NOTI_TALA_GUIBAI";               // TALA_GuiBaiData
    static constexpr const char* kTai = "NOTI_TALA_TAI";                     // TALA_TaiData
    static constexpr const char* kAnLao = "NOTI_TALA_ANLAO";                 // TALA_AnLaoData
    static constexpr const char* kClientCanU = "NOTI_TALA_CLIENT_CAN_U";     // no object
    static constexpr const char* kU = "NOTI_TALA_U";                         // TALA_UData
    static constexpr const char* kUserDataEnd = "NOTI_TALA_USERDATAEND";     // TALA_EndData
    static constexpr const char* kJackpot = "NOTI_TALA_JACKPOT";             // TALA_JackpotData
    static constexpr const char* kEatJackpot = "NOTI_TALA_EATJACKPOT";       // TALA_EatJackpotData
    static constexpr const char* kError = "NOTI_TALA_ERROR";                 // TALA_SFSErrorData
    static constexpr const char* kCheckReconnect = "NOTI_TALA_CHECKRECONNECT";  // TALA_CheckReconnectData
    static constexpr const char* kUserInfo = "NOTI_TALA_USERINFO";           // SFSUserInfoData
    static constexpr const char* kListWaiting = "NOTI_TALA_LISTWATING";      // ListWaitingData; the table observes this spelling
    static constexpr const char* kTimeTour = "NOTI_TALA_TIMETOUR";           // TourData

private:
    // Each reads one whole message from the start; the record autoreleased, or none to drop it.
    using Decoder = platform::CountedObject* (*)(platform::PayloadBuffer& buffer);
    struct Route {
        const char* command;
        const char* notification;
        Decoder decode;  // none: nothing is read and no object posted ("136")
    };
    static const Route* findRoute(const std::string& command);

    static platform::CountedObject* onUserData(platform::PayloadBuffer& buffer);        // "100"
    static platform::CountedObject* onReconnect(platform::PayloadBuffer& buffer);       // "103"
    static platform::CountedObject* onNewSfsId(platform::PayloadBuffer& buffer);        // "101"
    static platform::CountedObject* onNewconfig(platform::PayloadBuffer& buffer);       // "110"
    static platform::CountedObject* onMinMax(platform::PayloadBuffer& buffer);          // "115"
    static platform::CountedObject* onChangePostion(platform::PayloadBuffer& buffer);   // "104"
    static platform::CountedObject* onGameStart(platform::PayloadBuffer& buffer);       // "122"
    static platform::CountedObject* onGetCard(platform::PayloadBuffer& buffer);         // "128"
    static platform::CountedObject* onHitCard(platform::PayloadBuffer& buffer);         // "126"
    static platform::CountedObject* onEatCard(platform::PayloadBuffer& buffer);         // "127"
    static platform::CountedObject* onHaBai(platform::PayloadBuffer& buffer);           // "137"
    static platform::CountedObject* onHaPhom(platform::PayloadBuffer& buffer);          // "130"
    static platform::CountedObject* onGuiBai(platform::PayloadBuffer& buffer);          // "129"
    static platform::CountedObject* onTai(platform::PayloadBuffer& buffer);             // "138"
    static platform::CountedObject* onAnLao(platform::PayloadBuffer& buffer);           // "134"
    static platform::CountedObject* onU(platform::PayloadBuffer& buffer);               // "140"
    static platform::CountedObject* onUserDataEnd(platform::PayloadBuffer& buffer);     // "133"
    static platform::CountedObject* onJackpot(platform::PayloadBuffer& buffer);         // "124"
    static platform::CountedObject* onEatJackpot(platform::PayloadBuffer& buffer);      // "125"
    static platform::CountedObject* getErrorData(platform::PayloadBuffer& buffer);      // "error_rs"
    static platform::CountedObject* onCheckReconnect(platform::PayloadBuffer& buffer);  // "check_reconnect"
    static platform::CountedObject* onUserInfo(platform::PayloadBuffer& buffer);        // "info_player_rs"
    static platform::CountedObject* onListWaiting(platform::PayloadBuffer& buffer);     // "client_listWaitingHandlerRs"
    static platform::CountedObject* onGetTimeTour(platform::PayloadBuffer& buffer);     // "timetour_rs"
};
