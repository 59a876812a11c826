/*
 * Prepares the process for its first screen in one pass whose order matters. Settings are loaded
 * first because the later steps take their values from them, then the data folder is made because
 * the stores and the outbox file live in it. Only these two steps can make start() fail; what
 * follows hands values to process-wide instances.
 */
#include "core/AppEnvironment.h"

#include <cmath>
#include <memory>

#include "core/NativeEntry.h"
#include "core/Settings.h"
#include "platform/device/DesktopJavaSide.h"
#include "platform/device/JavaBridge.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/device/SocialLogin.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreFile.h"
#include "platform/web/WebClient.h"
#include "store/NapChipLayer.h"
#include "ui/AlertPopup.h"

namespace {
// A function-local static is built on first use, so it can be read at any time. It stays empty
// until start() has a usable folder.
std::string& folder()
{
    static std::string path;
    return path;
}
}  // namespace

const std::string& AppEnvironment::dataFolder() { return folder(); }

bool AppEnvironment::start(const std::string& settingsFlag, const std::string& dataDirFlag, std::string& error)
{
    Settings& settings = Settings::instance();
    if (!settings.load(Settings::resolvePath(settingsFlag), error))
        return false;

    const std::string data = platform::StoreFile::dataFolder(dataDirFlag);
    if (!platform::StoreFile::makeFolder(data)) {
        error = "data folder " + data + ": cannot be created";
        return false;
    }
    // Set only after the folder could be made, so a failed first start leaves dataFolder() empty.
    folder() = data;
    platform::PrefStore::instance().open(data + "/prefs.json");
    platform::CredentialStore::install(platform::CredentialStore::open(data));

    platform::WebClient::Options web;
    web.connectTimeout = settings.m_dConnectTimeout;
    web.totalTimeout = settings.m_dTotalTimeout;
    web.maxBodyBytes = static_cast<size_t>(settings.m_iMaxReplyBytes);
    platform::WebClient::instance().setOptions(web);

    platform::DesktopJavaSide::Values values;
    values.deviceId = settings.m_sDeviceId;
    values.uid = settings.m_sDeviceUid;
    values.userName = settings.m_sDeviceUserName;
    values.sid = settings.m_sDeviceSid;
    values.purchaseResult = settings.m_iPurchaseResult;
    values.purchaseMessage = settings.m_sPurchaseMessage;
    values.outboxPath = data + "/outbox.jsonl";
    platform::DesktopJavaSide::EntryPoints entry;
    entry.loginSucceed = &NativeEntry::onNativeLoginSucceed;
    entry.setDeviceId = &NativeEntry::onNativeSetDeviceID;
    entry.setUid = &NativeEntry::onNativeSetUID;
    entry.purchaseResult = &NativeEntry::IAPCallback;
    entry.tell = [](const std::string& text) {
        // Posted rather than shown at once, so the popup is built when the main queue runs. The
        // text is captured by value because the caller's string may be gone by then.
        platform::ScreenHost::instance().mainQueue().post([text] {
            // Looked up when the task runs, so the popup lands on the screen current at that
            // moment. With no running screen the message is dropped.
            if (platform::Screen* screen = platform::ScreenHost::instance().getRunningScreen()) {
                auto* box = new AlertPopup(text);
                box->onOpen();
                screen->addChild(box, 100);  // as the screens open theirs
            }
        });
    };
    platform::DesktopJavaSide::install(platform::JavaBridge::instance(), settings.m_vJavaPackages, values, entry);

    platform::SocialLogin::instance().setAnswer(settings.m_iSocialResult, settings.m_sSocialToken);
    NapChipLayer::installInTables();
    return true;
}
