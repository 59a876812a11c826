// The web replies the client reads: the version file, the remote
// configuration and the identity service's five answers. Input: 1 byte picks
// the reader, the next its status (200 or 500), the rest is the body.
#include <string>

#include "core/GVariables.h"
#include "core/ResourceManager.h"
#include "core/Singleton.h"
#include "fuzz/FuzzCheck.h"
#include "hall/IdentityApi.h"
#include "platform/base/ReleasePool.h"
#include "platform/web/WebResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    platform::WebResponse* response = platform::WebResponse::create(nullptr);
    const long status = data[1] % 2 ? 500 : 200;
    response->setSucceed(status == 200);
    response->setResponseCode(status);
    response->setResponseData(std::string(reinterpret_cast<const char*>(data + 2), size - 2));

    ResourceManager* resources = Singleton<ResourceManager>::getInstance();
    switch (data[0] % 7) {
    case 0: resources->onVersionCompleted(response); break;
    case 1:
        resources->onHttpRequestCompleted(response);
        for (GameServerData* game : *GVariables::m_vGameServerData)
            FUZZ_CHECK(game != nullptr);
        break;
    case 2: IdentityApi::readLogin(response); break;
    case 3: IdentityApi::readFacebookLogin(response); break;
    case 4: IdentityApi::readRegistration(response); break;
    case 5: IdentityApi::readPasswordChange(response); break;
    case 6: IdentityApi::readDeviceCode(response); break;
    }
    platform::ReleasePool::instance().drain();
    return 0;
}
