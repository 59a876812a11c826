#include "net/SFSConnection.h"

#include "core/GVariables.h"
#include "core/Settings.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "games/binh/BINH_SFSResponse.h"
#include "games/chess/CT_SFSResponse.h"
#include "games/chess/CU_SFSResponse.h"
#include "games/sam_tlmn/SAM_SFSResponse.h"
#include "games/sam_tlmn/TLMN_SFSResponse.h"
#include "games/tala/TALA_SFSResponse.h"
#include "games/xito/XITO_SFSResponse.h"
#include "net/PublicMsgData.h"
#include "net/SFSLoginError.h"
#include "net/SFSPingPong.h"
#include "net/SFSResponse.h"
#include "platform/base/DebugLog.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/RoomProtocol.h"
#include "platform/room/RoomServerClient.h"

using platform::DebugLog;
using platform::ParamObject;
using platform::PayloadBuffer;
using platform::ClientEvent;
using platform::NoticeBoard;
using platform::RoomServerClient;
using Kind = platform::ClientEvent::Kind;

std::shared_ptr<platform::RoomServerClient> SFSConnection::mClient;

namespace {
#ifdef ORVANTA_TEST_SEAMS
SFSConnection::RequestTap& requestTap()
{
    static SFSConnection::RequestTap tap;
    return tap;
}
#endif

constexpr int kLagIntervalSeconds = 3;
constexpr int kLagSamples = 6;
constexpr size_t kMaxKeepAliveBytes = 4096;  // the echo goes back whole: a server asking for more is dropped

SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }

// The handlers, in the order the client runs them.
void OnPingPong(const ClientEvent&) { NoticeBoard::instance().post("EVENT_PING_PONG"); }

void OnConnection(const ClientEvent& event)
{
    if (!event.params->getBool("success"))
        return;  // a failed attempt is not reported; the waiting screen gives up on its own
    const int scene = Singleton<SceneManager>::getInstance()->m_iCurrentScene;
    if (scene != kSceneChooseZone && scene != kSceneLobby)
        return;
    GameServerData* game = GVariables::m_vGameServerData->at(static_cast<size_t>(GVariables::m_iCurrentGame));
    if (GVariables::m_iCurrentGame < 0 || !game)
        return;  // no configuration: nothing to sign in to
    if (scene == kSceneChooseZone) {
        session().login(GVariables::m_sSid, GVariables::m_sDomain, game->lobbyzone);
        return;
    }
    ZoneData* zone = game->zones.at(static_cast<size_t>(GVariables::m_iCurrentZone));
    if (GVariables::m_iCurrentZone < 0 || !zone)
        return;
    session().login(GVariables::m_sSid, GVariables::m_sDomain, zone->zone);
}

void OnConnectionLost(const ClientEvent&)
{
    NoticeBoard::instance().post("EVENT_NETWORK_CONNECTION_LOST");
    SFSPingPong::getInstance()->removePingPongListener();
}

void OnLogin(const ClientEvent& event)
{
    if (SFSConnection::mClient)
        SFSConnection::mClient->enableLagMonitor(true, kLagIntervalSeconds, kLagSamples);
    const int32_t id = event.userAt(platform::RoomProtocol::kUser).id;
    GVariables::m_iSfsId = id;
    GVariables::selfInfo->serverUserId = id;
}

void OnLoginError(const ClientEvent& event)
{
    NoticeBoard::instance().post("SFS_LOGIN_ERROR",
                                 SFSLoginError::fromErrorMessage(event.params->getText(platform::RoomProtocol::kErrorMessage)));
}

void OnDisconnection(const ClientEvent&) {}

void OnRoomJoin(const ClientEvent& event)
{
    const std::string name = event.room().name;
    if (name.compare(0, 3, "cho") == 0) {
        GVariables::m_sCurrentRoom = name;
        return;
    }
    // Stored before the post: the table is built inside it and reads the name.
    GVariables::m_sCurrentTable = name;
    NoticeBoard::instance().post("EVENT_NETWORK_ROOM_JOINING");
}

void OnRoomJoinError(const ClientEvent&) {}  // not shown to the player

void OnExtension(const ClientEvent& event)
{
    static const std::string kNoCommand;
    const std::string* command = event.params->textAt(platform::RoomProtocol::kCmd);  // read in place, not copied
    session().OnExtensionResponse(command ? *command : kNoCommand, event.params->getObject(platform::RoomProtocol::kParams));
}

void OnPublicMessage(const ClientEvent& event)
{
    PublicMsgData* msg = PublicMsgData::create();
    const platform::RoomUser sender = event.userAt(platform::RoomProtocol::kSender);
    msg->message = event.params->getText(platform::RoomProtocol::kMessage);
    msg->senderId = sender.id;
    // The server's name for the sender; what the sender wrote in its data only when the server gives none.
    if (!sender.name.empty()) {
        msg->userName = sender.name;
        msg->nameFromServer = true;
    } else if (auto data = event.params->getObject(platform::RoomProtocol::kData)) {
        msg->userName = data->getText("userName");
    }
    NoticeBoard::instance().post("EVENT_NETWORK_GET_MSR", msg);
}

// The tables' keep-alive goes back as it came, so its size is the server's to
// choose: past a few KiB that is a server making the client write for it.
void echoKeepAlive(const ParamObject::Ptr& params)
{
    std::vector<uint8_t> body;
    if (params && (!platform::MessageCodec::encodeBody(*params, body) || body.size() > kMaxKeepAliveBytes)) {
        DebugLog::warn("SFSConnection: a keep-alive of %zu bytes is not echoed; closing", body.size());
        if (SFSConnection::mClient)
            SFSConnection::mClient->closeOnProtocolFault("keep-alive too large");
        return;
    }
    session().sendRequest("108", params);
}

}  // namespace

SFSConnection::SFSConnection() { mClient.reset(); }

#ifdef ORVANTA_TEST_SEAMS
void SFSConnection::setRequestTap(RequestTap tap) { requestTap() = std::move(tap); }
#endif

void SFSConnection::initServer()
{
    if (mClient && mClient->isConnected())
        return;
    // Debug output on, as the session always ran it: the client logs kinds and commands, never values.
    mClient = RoomServerClient::create(true);
    mClient->setThreadSafeMode(true);
    mClient->enableLagMonitor(true, kLagIntervalSeconds, kLagSamples);
    mClient->addEventListener(Kind::PingPong, OnPingPong);
    mClient->addEventListener(Kind::Connection, OnConnection);
    mClient->addEventListener(Kind::ConnectionLost, OnConnectionLost);
    mClient->addEventListener(Kind::SignIn, OnLogin);
    mClient->addEventListener(Kind::SignInError, OnLoginError);
    mClient->addEventListener(Kind::Disconnection, OnDisconnection);
    mClient->addEventListener(Kind::RoomJoin, OnRoomJoin);
    mClient->addEventListener(Kind::RoomJoinError, OnRoomJoinError);
    mClient->addEventListener(Kind::ExtensionResponse, OnExtension);
    mClient->addEventListener(Kind::PublicMessage, OnPublicMessage);
}

void SFSConnection::connectToServer(const std::string& host, int32_t port)
{
    if (!mClient) {
        initServer();
        NoticeBoard::instance().post("EVENT_NETWORK_CONNECTION_LOST");
        return;
    }
    if (mClient->isConnected()) {
        mClient->disconnect();  // the lost connection drives the lobby to connect again
        return;
    }
    mClient.reset();
    initServer();
    const Settings::GameServer server = Settings::instance().gameServer(host, port);
    const RoomServerClient::Security security{server.tls, server.certificateFile};
    if (!RoomServerClient::mayCarrySecrets(host, security)) {
        // Refused before a byte goes out: the sign-in would carry the session id in clear.
        DebugLog::warn("SFSConnection: the game server %s:%d is refused: off this machine it needs TLS "
                       "(\"tls\" in the settings' \"gameServers\")", host.c_str(), static_cast<int>(port));
        NoticeBoard::instance().post("EVENT_NETWORK_CONNECTION_LOST");
        return;
    }
    mClient->connect(host, port, security);
}

void SFSConnection::disconnectToServer()
{
    if (mClient)
        mClient->disconnect();
}

void SFSConnection::login(const std::string& sessionId, const std::string& domain, const std::string& zone)
{
    if (!mClient)
        return;
    auto params = ParamObject::create();
    params->putText("sidAuthen", sessionId);
    params->putText("domain", domain);
    params->putBool("mobile", true);
    params->putInt("type", 2);
    mClient->send(platform::SignInRequest("", "", zone, params));
}

void SFSConnection::sendRequest(const std::string& command, ParamObject::Ptr params)
{
    if (!params)
        params = ParamObject::create();  // "no object" and an empty one are the same on the wire
#ifdef ORVANTA_TEST_SEAMS
    if (requestTap()) {
        requestTap()(command, params);
        return;
    }
#endif
    if (mClient)
        mClient->send(platform::CommandRequest(command, params));
}

void SFSConnection::sendMsg(const std::string& text)
{
    if (!mClient)
        return;
    auto data = ParamObject::create();
    data->putText("userName", GVariables::selfInfo->name);
    mClient->send(platform::ChatRequest(text, mClient->lastJoinedRoom().id, data));
}

void SFSConnection::updateEvent()
{
    // A handler may replace mClient (the lobby reconnects from its connection-lost
    // observer): the pump keeps its own reference to the client it runs.
    std::shared_ptr<RoomServerClient> client = mClient;
    if (client)
        client->pumpEvents();
}

void SFSConnection::OnExtensionResponse(const std::string& command, ParamObject::Ptr params)
{
    DebugLog::debug("OnExtensionResponse %s", command.c_str());
    PayloadBuffer::Ptr buffer = params ? params->getBuffer(ParamObject::kData) : nullptr;
    if (command == "client_getMarka_rs" && buffer) {
        // The balance belongs to the session, not to a screen: the top-up forms read it over a
        // table too. Read from a copy, so the scene's decoder still gets the record whole.
        PayloadBuffer copy(buffer->data(), buffer->length());
        SFSResponse::readMarka(copy);
    }

    switch (Singleton<SceneManager>::getInstance()->m_iCurrentScene) {
    case kSceneTala:
        if (command == "108")
            echoKeepAlive(params);  // the server's keep-alive, echoed as it came
        else
            Singleton<TALA_SFSResponse>::getInstance()->TALA_parse(command, buffer);
        break;
    case kSceneSam: Singleton<SAM_SFSResponse>::getInstance()->parse(command, buffer); break;
    case kSceneBinh: Singleton<BINH_SFSResponse>::getInstance()->BINH_parse(command, buffer); break;
    case kSceneTlmn: Singleton<TLMN_SFSResponse>::getInstance()->parse(command, buffer); break;
    case kSceneXito:
        if (command == "108")
            echoKeepAlive(params);
        else
            Singleton<XITO_SFSResponse>::getInstance()->parse(command, buffer);
        break;
    case kSceneCoTuong: Singleton<CT_SFSResponse>::getInstance()->parse(command, buffer); break;
    case kSceneCoUp: Singleton<CU_SFSResponse>::getInstance()->parse(command, buffer); break;
    default: Singleton<SFSResponse>::getInstance()->parse(command, buffer); break;
    }
}
