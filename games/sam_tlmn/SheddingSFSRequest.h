#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The requests a shedding table sends, each built once here so that its bytes are
// fixed in one place; the table decides when to send them. A request without data
// goes out with an empty object.
template <class Rules>
class SheddingSFSRequest {
public:
    SheddingSFSRequest() = delete;

    // --- play
    static void sendPingAnswer();                                // "116", the answer to the server's "116"
    static void sendStartGame();                                 // "120", by the owner
    static void sendDanh(const std::vector<int32_t>& selection); // "121": one Short per id in pick order, no count
    static void sendBoLuot();                                    // "123", a pass
    static void sendBao(bool declare) requires Rules::kHasBao;   // "129": declare báo sâm, or decline

    // --- the owner's table settings and seats; the server checks that the sender owns the table
    static void sendSetting(int32_t bet, int32_t turnSeconds);   // "105"; the trailing Bool is always false
    static void sendKick(int32_t serverUserId);                  // "103"
    static void sendChangePos(int32_t draggedId, int32_t targetId);  // "114": dragged player, player on the target seat

    // --- hall commands a table uses
    static void sendInfoPlayer(int32_t serverUserId);            // "info_player", the player card
    static void sendListWaiting();                               // "client_listWaitingHandler", the invite list
    static bool sendJoinRoom(const std::string& roomName);       // "client_joinroom" after a reconnect offer; false (nothing sent) for a name past the text limit
    static void sendTimeTour();                                  // "timetour", the tournament clock
};
