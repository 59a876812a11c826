#pragma once

#include <cstdint>
#include <string>

#include "platform/room/ParamObject.h"

// The commands every screen shares, and the ParamObjects they carry (the
// data under "d"). Hand both to the session's sendRequest. A builder gives
// null when a text is too long for the buffer; send nothing then.
class SharedRequests {
public:
    // --- command texts
    static constexpr const char* kInfoPlayer = "info_player";                 // answer kInfoPlayerRs
    static constexpr const char* kJoinRoom = "client_joinroom";               // answer: a room join, or kErrorRs
    static constexpr const char* kListWaiting = "client_listWaitingHandler";  // answer kListWaitingRs
    static constexpr const char* kInvite = "client_invite";                   // no answer
    static constexpr const char* kTimeTour = "timetour";                      // answer kTimeTourRs
    static constexpr const char* kInfoPlayerRs = "info_player_rs";
    static constexpr const char* kListWaitingRs = "client_listWaitingHandlerRs";
    static constexpr const char* kTimeTourRs = "timetour_rs";
    static constexpr const char* kErrorRs = "error_rs";
    static constexpr const char* kCheckReconnect = "check_reconnect";
    static constexpr const char* kInviteRs = "client_inviteRS";

    // --- request objects
    static platform::ParamObject::Ptr infoPlayer(int32_t serverUserId);
    static platform::ParamObject::Ptr joinRoom(const std::string& room);  // rejoin, top bar, reconnect: the name alone
    static platform::ParamObject::Ptr joinRoom(const std::string& room, const std::string& password);  // always both, "" too
    static platform::ParamObject::Ptr joinLobbyTable(const std::string& room, const std::string& password);  // the password only when set
    static platform::ParamObject::Ptr listWaiting() { return platform::ParamObject::create(); }
    static platform::ParamObject::Ptr invite(int32_t serverUserId);
    static platform::ParamObject::Ptr timeTour() { return platform::ParamObject::create(); }
};
