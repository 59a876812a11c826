// Every response decoder, reached the way the session reaches it. Input: 1 byte
// scene id (read as it is: ids that name no table or screen take the lobby's
// decoder, as they do in the app), 1 byte command length, the command, then the
// payload that arrives under "d"; with no payload bytes there is no "d" at all. The seeds the table decoders drop into
// fuzz/corpus/<decoder>/ lack the scene byte: scripts/fuzz adds it (README.md).
// The zone is the input's length modulo 4, so tournament paths (zone 3) are
// reached without a byte of their own.
#include <string>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/ParamObject.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

const char* gameOf(int scene)
{
    switch (scene) {
    case kSceneTala: return "TALA";
    case kSceneSam: return "SAM";
    case kSceneBinh: return "BINH";
    case kSceneXito: return "XITO";
    case kSceneCoTuong: return "COTUONG";
    case kSceneCoUp: return "COUP";
    default: return "TLMN";
    }
}

// What one message may change and the next one reads, set again so each input stands alone.
void resetSession(int scene, size_t size)
{
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = scene;
    GVariables::m_idCurrentGame = gameOf(scene);
    GVariables::m_iCurrentZone = static_cast<int32_t>(size % 4);
    SFSUserInfoData* self = GVariables::selfInfo;
    self->name = "Lan";
    self->money = 1000;
    self->serverUserId = 7;
    self->accountId = 9001;
    GVariables::m_iSfsId = 7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size - 2 < data[1])
        return 0;
    static const bool ready = [] {
        SFSConnection::setRequestTap([](const std::string&, const ParamObject::Ptr&) {});  // "108" echoes go nowhere
        platform::DebugLog::setSink([](platform::DebugLog::Priority, const std::string&) {});  // formatted, not written
        return true;
    }();
    (void)ready;
    resetSession(data[0], size);
    const std::string command(reinterpret_cast<const char*>(data + 2), data[1]);
    const size_t payload = 2 + data[1];
    auto params = ParamObject::create();
    if (payload < size)
        params->putBuffer(ParamObject::kData, PayloadBuffer::create(PayloadBuffer::Bytes(data + payload, data + size)));
    Singleton<SFSConnection>::getInstance()->OnExtensionResponse(command, params);
    platform::ReleasePool::instance().drain();  // the end of the frame
    platform::NoticeBoard::instance().clear();
    return 0;
}
