#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"

namespace platform {
class RoomServerClient;
}

// The one session with the game server: connects, signs in to a zone, pumps
// the client's events on the main thread and routes every extension response
// to the decoder of the screen that is showing.
class SFSConnection : public Singleton<SFSConnection> {
public:
    SFSConnection();

    // --- connection
    void initServer();                                      // a new client unless a connected one exists
    void connectToServer(const std::string& host, int32_t port);
    void disconnectToServer();
    void login(const std::string& sessionId, const std::string& domain, const std::string& zone);

    // --- traffic; each does nothing without a client
    void sendRequest(const std::string& command, platform::ParamObject::Ptr params = nullptr);
    void sendMsg(const std::string& text);                  // public chat to the room joined last
    void updateEvent();                                     // runs the queued event handlers

    // --- routing
    // Hands a response to the decoder of the current scene; "108" is echoed in 11 and 15.
    void OnExtensionResponse(const std::string& command, platform::ParamObject::Ptr params);

#ifdef ORVANTA_TEST_SEAMS
    // Tests see every request here instead of the wire while a tap is set; the app has no tap.
    using RequestTap = std::function<void(const std::string& command, const platform::ParamObject::Ptr& params)>;
    static void setRequestTap(RequestTap tap);
#endif

    static std::shared_ptr<platform::RoomServerClient> mClient;
};
