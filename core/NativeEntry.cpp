/*
 * Carries calls from foreign threads to the main thread: each entry point wraps its values in a
 * task and posts it to the screen host's queue. Shared variables, notices and the store are
 * touched only inside those tasks, so they need no lock here.
 */
#include "core/NativeEntry.h"

#include "core/GVariables.h"
#include "core/JsonText.h"
#include "core/Utils.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"
#include "store/StoreService.h"

namespace {

void onMainThread(platform::MainThreadQueue::Task task)
{
    platform::ScreenHost::instance().mainQueue().post(std::move(task));
}

}  // namespace

void NativeEntry::onNativeLoginSucceed(const std::string& sid)
{
    // Captured by copy, because the caller's string may be gone when the task runs.
    onMainThread([sid] {
        if (sid.empty()) {
            // Nothing to sign in to the game server with: refused like the other sign-ins.
            platform::DebugLog::warn("device sign-in: no session id, refused");
            platform::NoticeBoard::instance().post("DEVICE_ID_FAILED");
            return;
        }
        // Stored before the notice goes out, so its observers can already read the session id.
        GVariables::m_sSid = sid;
        platform::NoticeBoard::instance().post("DEVICE_ID_SUCCEED");
    });
}

void NativeEntry::onNativeSetDeviceID(const std::string& id)
{
    onMainThread([id] { GVariables::m_sDeviceID = id; });
}

void NativeEntry::onNativeSetUID(const std::string& uid, const std::string& name)
{
    // Converted on the calling thread; the task carries just the number and the name.
    const int32_t id = Utils::toInt(uid);  // atoi rules: 0 when no digits
    onMainThread([id, name] {
        GVariables::m_sUserName = name;
        GVariables::m_iPellavoId = id;
    });
}

void NativeEntry::IAPCallback(const std::string& message, int code)
{
    (void)message;  // may hold a receipt: never logged
    onMainThread([code] { StoreService::instance().onPurchaseResult(code); });
}

void NativeEntry::onNativeAvatarChanged()
{
    onMainThread([] { platform::NoticeBoard::instance().post("changeAvatar"); });
}
