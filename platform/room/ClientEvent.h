#pragma once

#include <string>

#include "platform/room/ParamObject.h"
#include "platform/room/RoomInfo.h"
#include "platform/room/RoomUser.h"

namespace platform {

// One event of the game-server client. Its parameters by kind:
//   Connection         "success" bool
//   ConnectionLost     "reason" text: "manual", "closed", "protocol"
//   PingPong           "lagValue" int, average round trip in ms
//   SignIn             "user" object {"id", "name"}, "zone" text
//   SignInError        "errorMessage" text
//   RoomJoin           "room" object {"id", "name"}
//   RoomJoinError      "errorMessage" text
//   ExtensionResponse  "cmd" text, "params" object (never null)
//   PublicMessage      "sender" object {"id", "name"}, "message" text, "data" object (never null)
//   Disconnection      "reason" text, from the server; ConnectionLost follows
struct ClientEvent {
    enum class Kind {
        Connection, ConnectionLost, PingPong, SignIn, SignInError,
        RoomJoin, RoomJoinError, ExtensionResponse, PublicMessage, Disconnection,
    };
    static constexpr int kKinds = 10;

    Kind kind = Kind::Connection;
    ParamObject::Ptr params = ParamObject::create();

    RoomUser userAt(const std::string& key) const;  // "user" or "sender"; id -1 when missing
    RoomInfo room() const;                          // "room"; id -1 when missing
    static const char* name(Kind kind);
};

}  // namespace platform
