#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"

namespace peer {

// One thing the game-server peer does for a client. "after" counts from the
// moment the rule or timer fired, not from the action before it.
struct PeerAction {
    enum class Type { Send, Join, JoinError, Frame, Raw, Disconnect, Close };
    Type type = Type::Send;
    int afterMs = 0;
    std::string text;                         // Send: command; Join: room or "*"; JoinError, Disconnect: text
    bool hasData = false;                     // Send: put the data under "d"
    platform::PayloadBuffer::Bytes bytes;     // Send: the data; Raw: the bytes as they go
    platform::ParamObject::Ptr object;        // Send: extra params; Frame: the whole message
};

struct PeerRule {
    std::string command;
    bool matchData = false;                   // without "data" any data matches
    platform::PayloadBuffer::Bytes data;
    std::vector<PeerAction> actions;
};

struct PeerTimer {
    int afterMs = 0;                          // first run, from the sign-in
    int everyMs = 0;                          // 0: once
    int times = 0;                            // with every: 0 is forever
    std::vector<PeerAction> actions;
};

// The game-server peer's script, read from JSON (README.md gives the format).
class PeerScenario {
public:
    static bool parse(const std::string& json, PeerScenario& out, std::string& error);
    static bool load(const std::string& path, PeerScenario& out, std::string& error);

    // A typed field list ([{"int": 1}, {"text": "a"}, ...]) as PayloadBuffer bytes.
    static bool encodeFields(const std::string& json, platform::PayloadBuffer::Bytes& out, std::string& error);

    std::vector<std::string> zones;           // empty: any zone
    std::vector<std::string> rooms;           // there from the start, ids 1, 2, ...
    bool answerPings = true;
    // Set (both above 0): a sign-in to the first of zones is numbered lobbyUserId, to any other
    // zone zoneUserId, whoever signs in, so that the scripted ids hold on every run.
    int32_t lobbyUserId = 0;
    int32_t zoneUserId = 0;
    std::string refusal;                      // set: the "error_rs" text for a play no rule scripts
    std::vector<PeerAction> onSignIn;
    std::vector<PeerRule> rules;              // the first that matches runs
    std::vector<PeerTimer> timers;            // per signed-in user
};

}  // namespace peer
