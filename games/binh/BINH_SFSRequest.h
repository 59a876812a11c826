#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Mậu binh table's requests. Each sends at once and awaits nothing; answers come back
// through BINH_SFSResponse. Requests without data go out with no parameter object.
//
// Card lists are the own 13 ids in slot order (front 0..2, middle 3..7, back 8..12), each
// written as a Short. A list with fewer than 13 ids, or holding an id that is neither a
// card (0..51) nor face down (-1), is the caller's mistake: nothing is sent and the call
// answers false. So do texts too long for the wire.
class BINH_SFSRequest {
public:
    using Ids = std::vector<int>;

    // --- no data
    void BINH_Request_StartGame();      // "120"
    void BINH_Request_GetListWaiting(); // "client_listWaitingHandler"
    void BINH_Request_GetTimeTour();    // "timetour"

    // --- table and players
    bool BINH_Request_JoinRoom(const std::string& room, const std::string& password);  // "client_joinroom"
    void BINH_Request_KickUser(int32_t sfsId);     // "106"
    void BINH_Request_GetUserInfo(int32_t sfsId);  // "info_player"
    // "110"; the settings popup always passes extraFlag false
    bool BINH_Request_NewConfig(int32_t bet, int32_t seconds, bool countAces, bool extraFlag,
                                const std::string& password);

    // --- the hand
    bool BINH_Request_BaoMauBinh(int16_t code, const Ids& cards);  // "131", a special hand
    bool BINH_Request_Bao3T3S(int16_t code, const Ids& cards);     // "126": 31 three straights, 32 three flushes
    bool BINH_Request_Xepxong(bool done, const Ids& cards);        // "128": done, or taken back
};
