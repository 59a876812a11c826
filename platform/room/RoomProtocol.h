#pragma once

namespace platform {

// Message kinds and field keys of the game-server link; PROTOCOL.md gives
// every field. The client and the local peer both read them from here.
struct RoomProtocol {
    static constexpr const char* kKind = "k";

    // --- kinds, client to server
    static constexpr const char* kSignIn = "signIn";              // zone, user, pass, params
    static constexpr const char* kPing = "ping";                  // seq
    // --- kinds, server to client
    static constexpr const char* kSignInOk = "signInOk";          // user, zone
    static constexpr const char* kSignInError = "signInError";    // errorMessage
    static constexpr const char* kRoomJoin = "roomJoin";          // room
    static constexpr const char* kRoomJoinError = "roomJoinError";  // errorMessage
    static constexpr const char* kPong = "pong";                  // seq
    static constexpr const char* kDisconnect = "disconnect";      // reason
    // --- kinds, both ways
    static constexpr const char* kExtension = "ext";              // cmd, params [, room]
    static constexpr const char* kPublicMessage = "publicMsg";    // room, message, data [, sender from the server]

    // --- field keys
    static constexpr const char* kZone = "zone";
    static constexpr const char* kUser = "user";                  // {id, name}
    static constexpr const char* kPass = "pass";
    static constexpr const char* kParams = "params";
    static constexpr const char* kCmd = "cmd";
    static constexpr const char* kRoom = "room";                  // {id, name} from the server, an id to it
    static constexpr const char* kSender = "sender";              // {id, name}
    static constexpr const char* kMessage = "message";
    static constexpr const char* kData = "data";
    static constexpr const char* kErrorMessage = "errorMessage";
    static constexpr const char* kSeq = "seq";
    static constexpr const char* kReason = "reason";
    static constexpr const char* kId = "id";
    static constexpr const char* kName = "name";
};

}  // namespace platform
