#include "net/SFSConnection.h"

#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "games/binh/BINH_SFSResponse.h"
#include "games/chess/CT_SFSResponse.h"
#include "games/chess/CU_SFSResponse.h"
#include "games/sam_tlmn/SAM_SFSResponse.h"
#include "games/sam_tlmn/TLMN_SFSResponse.h"
#include "games/tala/TALA_SFSResponse.h"
#include "games/xito/XITO_SFSResponse.h"
#include "net/SFSResponse.h"
#include "platform/base/DebugLog.h"

using platform::DebugLog;
using platform::ParamObject;
using platform::PayloadBuffer;

std::shared_ptr<platform::RoomServerClient> SFSConnection::mClient;

namespace {
SFSConnection::RequestTap& requestTap()
{
    static SFSConnection::RequestTap tap;
    return tap;
}
}  // namespace

SFSConnection::SFSConnection() { mClient.reset(); }

void SFSConnection::setRequestTap(RequestTap tap) { requestTap() = std::move(tap); }

void SFSConnection::initServer() {}

void SFSConnection::connectToServer(const std::string&, int32_t) {}

void SFSConnection::disconnectToServer() {}

void SFSConnection::login(const std::string&, const std::string&, const std::string&) {}

void SFSConnection::sendRequest(const std::string& command, ParamObject::Ptr params)
{
    if (!params)
        params = ParamObject::create();  // "no object" and an empty one are the same on the wire
    if (requestTap()) {
        requestTap()(command, params);
        return;
    }
}

void SFSConnection::sendMsg(const std::string&) {}

void SFSConnection::updateEvent() {}

void SFSConnection::OnExtensionResponse(const std::string& command, ParamObject::Ptr params)
{
    DebugLog::debug("OnExtensionResponse %s", command.c_str());
    PayloadBuffer::Ptr buffer = params ? params->getBuffer(ParamObject::kData) : nullptr;

    switch (Singleton<SceneManager>::getInstance()->m_iCurrentScene) {
    case kSceneTala:
        if (command == "108")
            sendRequest("108", params);  // the server's keep-alive, echoed as it came
        else
            Singleton<TALA_SFSResponse>::getInstance()->TALA_parse(command, buffer);
        break;
    case kSceneSam: Singleton<SAM_SFSResponse>::getInstance()->parse(command, buffer); break;
    case kSceneBinh: Singleton<BINH_SFSResponse>::getInstance()->BINH_parse(command, buffer); break;
    case kSceneTlmn: Singleton<TLMN_SFSResponse>::getInstance()->parse(command, buffer); break;
    case kSceneXito:
        if (command == "108")
            sendRequest("108", params);
        else
            Singleton<XITO_SFSResponse>::getInstance()->parse(command, buffer);
        break;
    case kSceneCoTuong: Singleton<CT_SFSResponse>::getInstance()->parse(command, buffer); break;
    case kSceneCoUp: Singleton<CU_SFSResponse>::getInstance()->parse(command, buffer); break;
    default: Singleton<SFSResponse>::getInstance()->parse(command, buffer); break;
    }
}
