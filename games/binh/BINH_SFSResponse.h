#pragma once

#include <string>

#include "platform/base/CountedList.h"
#include "platform/room/PayloadBuffer.h"

class BINH_PlayerData;

// Decodes the Mậu binh table's responses and posts each as a "NOTI_BINH_…" notification,
// synchronously; it answers the server's "108" itself. A message that is cut, or that
// needs data and has none, is dropped: nothing is posted and no state changes. Each
// record is autoreleased after its post; an observer that keeps one retains it.
//
// The one piece of state is GVariables::m_iNumUser: the player count of the last "100" or
// "103" that decoded whole, which "134" needs because its wire carries no count.
class BINH_SFSResponse {
public:
    void BINH_parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);  // buffer may be null

    // --- decoders, one per command; the names are the ones the table's code knows
    void onUserData(platform::PayloadBuffer& buffer);      // "100"
    void onReconncect(platform::PayloadBuffer& buffer);    // "103"
    void onNewconfig(platform::PayloadBuffer& buffer);     // "110"
    void onReconfig(platform::PayloadBuffer& buffer);      // "140"
    void onMinMax(platform::PayloadBuffer& buffer);        // "115"
    void onGameStart(platform::PayloadBuffer* buffer);     // "122"; none: 13 face-down cards
    void onXepXong(platform::PayloadBuffer& buffer);       // "128"
    void onBaoMauBinh(platform::PayloadBuffer& buffer);    // "131"
    void onShowEndGame(platform::PayloadBuffer& buffer);   // "133"
    void onUserDataEnd(platform::PayloadBuffer& buffer);   // "134"
    void onNewSfsId(platform::PayloadBuffer& buffer);      // "101"
    void getErrorData(platform::PayloadBuffer& buffer);    // "error_rs"
    void onCheckReconnect(platform::PayloadBuffer& buffer);  // "check_reconnect"
    void onUserInfo(platform::PayloadBuffer& buffer);      // "info_player_rs"
    void onListWaiting(platform::PayloadBuffer& buffer);   // "client_listWaitingHandlerRs"
    void onGetTimeTour(platform::PayloadBuffer& buffer);   // "timetour_rs"
    void onPingToSever();                                  // "108": a "108" back, without data

    // Own player first, the others after it in the server's order (a rotation, not a
    // sort); the last entry with the own id counts; without one the order stays.
    // Also records the player count in GVariables::m_iNumUser.
    static void sortPlayers(platform::CountedList<BINH_PlayerData>& players);
};
