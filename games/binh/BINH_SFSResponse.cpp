/*
 * Turns server commands into notifications for the table. BINH_parse is the way in: it deals first
 * with the commands that can do without data, then looks the rest up in kRoutes and runs the
 * matching decoder on the buffer. A decoder asks a record class to read the bytes and hands the
 * result to post, which sends it out or logs the drop. "100" and "103" go through sortPlayers
 * between the two steps, and the count stored there is what a later "134" is read with.
 */
#include "games/binh/BINH_SFSResponse.h"

#include <vector>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "games/binh/BINH_CheckReconnect.h"
#include "games/binh/BINH_ConfigData.h"
#include "games/binh/BINH_MauBinhData.h"
#include "games/binh/BINH_MinMaxData.h"
#include "games/binh/BINH_NewSfsIdData.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_SFSErrorData.h"
#include "games/binh/BINH_SendCardList.h"
#include "games/binh/BINH_ShowEndGameData.h"
#include "games/binh/BINH_UserData.h"
#include "games/binh/BINH_UserDataEnd.h"
#include "games/binh/BINH_XepXongData.h"
#include "net/ListWaitingData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/notice/NoticeBoard.h"

using platform::CountedList;
using platform::CountedObject;
using platform::DebugLog;
using platform::PayloadBuffer;

namespace {

constexpr int32_t kTournamentZone = 3;  // player entries carry tournament chips there

// Read afresh for each message, so the zone at the moment of decoding decides how the player
// entries are read.
bool inTournament() { return GVariables::m_iCurrentZone == kTournamentZone; }

// Posts a decoded record; none means the message did not read whole.
bool post(const char* name, CountedObject* record, const std::string& command)
{
    // The record decoders return null for a message they could not read whole, so this one test
    // covers them all and observers are not handed a null record from here.
    if (!record) {
        DebugLog::warn("BINH_parse: %s dropped, cut or malformed", command.c_str());
        return false;
    }
    platform::NoticeBoard::instance().post(name, record);
    return true;
}

using Decoder = void (BINH_SFSResponse::*)(PayloadBuffer&);

struct Route {
    const char* command;
    Decoder decoder;
};

// Commands listed here need a buffer. "108", "132" and "122" are missing on purpose: BINH_parse
// answers them before the search, since they are valid without one. The commands are distinct, so
// their order has no effect on the result.
const Route kRoutes[] = {
    {"100", &BINH_SFSResponse::onUserData},
    {"103", &BINH_SFSResponse::onReconncect},
    {"110", &BINH_SFSResponse::onNewconfig},
    {"140", &BINH_SFSResponse::onReconfig},
    {"115", &BINH_SFSResponse::onMinMax},
    {"128", &BINH_SFSResponse::onXepXong},
    {"131", &BINH_SFSResponse::onBaoMauBinh},
    {"133", &BINH_SFSResponse::onShowEndGame},
    {"134", &BINH_SFSResponse::onUserDataEnd},
    {"101", &BINH_SFSResponse::onNewSfsId},
    {"error_rs", &BINH_SFSResponse::getErrorData},
    {"check_reconnect", &BINH_SFSResponse::onCheckReconnect},
    {"info_player_rs", &BINH_SFSResponse::onUserInfo},
    {"client_listWaitingHandlerRs", &BINH_SFSResponse::onListWaiting},
    {"timetour_rs", &BINH_SFSResponse::onGetTimeTour},
};

}  // namespace

// A command that matches neither the tests nor a route falls out of the loop and is ignored
// without a log line.
void BINH_SFSResponse::BINH_parse(const std::string& command, PayloadBuffer::Ptr buffer)
{
    if (command == "108") {
        onPingToSever();
        return;
    }
    if (command == "132") {
        platform::NoticeBoard::instance().post("NOTI_BINH_FULLTIME");  // the arrange time ran out
        return;
    }
    // Must come before the null test below: a "122" without a buffer still deals a hand, face
    // down.
    if (command == "122") {
        onGameStart(buffer.get());
        return;
    }
    for (const Route& route : kRoutes) {
        if (command != route.command)
            continue;
        // The decoders take a reference, so a null buffer has to stop here, before it is
        // dereferenced.
        if (!buffer) {
            DebugLog::warn("BINH_parse: %s dropped, no data", command.c_str());
            return;
        }
        (this->*route.decoder)(*buffer);
        return;
    }
}

// Finds the index of the own entry and rebuilds the list from there, wrapping at the end. With A,
// B, C, D and the own player at index 2, the result is C, D, A, B, so neighbours at the table stay
// neighbours.
void BINH_SFSResponse::sortPlayers(CountedList<BINH_PlayerData>& players)
{
    // Stored before the early return below, so the count is right even when the own player is
    // absent or already first.
    GVariables::m_iNumUser = static_cast<int32_t>(players.size());
    // The size serves as "not found", as no index can reach it. An empty list therefore also
    // returns early, and the remainder by size() is never taken with zero.
    size_t own = players.size();
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i]->sfsId == GVariables::m_iSfsId)
            own = i;
    if (own == players.size() || own == 0)
        return;
    // Built in a second list because writing in place would overwrite entries that are still to be
    // copied.
    CountedList<BINH_PlayerData> rotated;
    for (size_t k = 0; k < players.size(); ++k)
        rotated.pushBack(players[(own + k) % players.size()]);
    players = rotated;
}

// The rotation has to come before the post: observers run inside post and would otherwise see the
// server's order. A null record skips it, which leaves the former player count standing.
void BINH_SFSResponse::onUserData(PayloadBuffer& buffer)
{
    BINH_UserData* data = BINH_UserData::decodeTable(buffer, inTournament());
    if (data)
        sortPlayers(data->players);
    post("NOTI_BINH_USERDATA", data, "100");
}

// Same steps as onUserData, but the record comes from the layout that also carries the own cards.
void BINH_SFSResponse::onReconncect(PayloadBuffer& buffer)
{
    BINH_UserData* data = BINH_UserData::decodeReconnect(buffer, inTournament());
    if (data)
        sortPlayers(data->players);
    post("NOTI_BINH_ONRECONNECT", data, "103");
}

// Shares its decoder with onReconfig; only the notification's name tells observers which of the
// two commands arrived.
void BINH_SFSResponse::onNewconfig(PayloadBuffer& buffer)
{
    post("NOTI_BINH_NEWCONFIG", BINH_ConfigData::decode(buffer), "110");
}

void BINH_SFSResponse::onReconfig(PayloadBuffer& buffer)
{
    post("NOTI_BINH_RECONFIG", BINH_ConfigData::decode(buffer), "140");
}

void BINH_SFSResponse::onMinMax(PayloadBuffer& buffer)
{
    post("NOTI_BINH_MINMAX", BINH_MinMaxData::decode(buffer), "115");
}

// Only a missing buffer gives the face-down hand. A buffer that is present but cut makes decode
// return null, and the message is dropped instead.
void BINH_SFSResponse::onGameStart(PayloadBuffer* buffer)
{
    post("NOTI_BINH_SENDCARDLIST", buffer ? BINH_SendCardList::decode(*buffer) : BINH_SendCardList::createFaceDown(),
         "122");
}

void BINH_SFSResponse::onXepXong(PayloadBuffer& buffer)
{
    post("NOTI_BINH_XEPXONG", BINH_XepXongData::decode(buffer), "128");
}

void BINH_SFSResponse::onBaoMauBinh(PayloadBuffer& buffer)
{
    post("NOTI_BINH_MAUBINH", BINH_MauBinhData::decode(buffer), "131");
}

void BINH_SFSResponse::onShowEndGame(PayloadBuffer& buffer)
{
    post("NOTI_BINH_SHOWENDGAME", BINH_ShowEndGameData::decode(buffer), "133");
}

// After a table state with four players, four is passed here. A dropped "100" or "103" does not
// alter the number.
void BINH_SFSResponse::onUserDataEnd(PayloadBuffer& buffer)
{
    post("NOTI_BINH_USERDATAEND", BINH_UserDataEnd::decode(buffer, GVariables::m_iNumUser), "134");
}

void BINH_SFSResponse::onNewSfsId(PayloadBuffer& buffer)
{
    post("NOTI_BINH_NEWSFSID", BINH_NewSfsIdData::decode(buffer), "101");
}

void BINH_SFSResponse::getErrorData(PayloadBuffer& buffer)
{
    post("NOTI_BINH_ERORR", BINH_SFSErrorData::decode(buffer), "error_rs");
}

void BINH_SFSResponse::onCheckReconnect(PayloadBuffer& buffer)
{
    post("NOTI_BINH_CHECKRECONNECT", BINH_CheckReconnect::decode(buffer), "check_reconnect");
}

void BINH_SFSResponse::onUserInfo(PayloadBuffer& buffer)
{
    post("NOTI_BINH_USERINFO", SFSUserInfoData::decodeInfoPlayer(buffer), "info_player_rs");
}

void BINH_SFSResponse::onListWaiting(PayloadBuffer& buffer)
{
    post("NOTI_BINH_LISTWATING", ListWaitingData::decode(buffer), "client_listWaitingHandlerRs");
}

void BINH_SFSResponse::onGetTimeTour(PayloadBuffer& buffer)
{
    post("NOTI_BINH_TIMETOUR", TourData::decode(buffer), "timetour_rs");
}

void BINH_SFSResponse::onPingToSever()
{
    Singleton<SFSConnection>::getInstance()->sendRequest("108");  // keep-alive, without data
}
