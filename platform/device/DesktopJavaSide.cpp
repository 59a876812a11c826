#include "platform/device/DesktopJavaSide.h"

#include <memory>

#include "platform/base/DebugLog.h"
#include "platform/device/DeviceOutbox.h"
#include "platform/device/InAppPurchase.h"
#include "platform/device/JavaBridge.h"

namespace platform {

namespace {
constexpr const char* kNoArgs = "()V";
constexpr const char* kOneText = "(Ljava/lang/String;)V";
}  // namespace

void DesktopJavaSide::install(JavaBridge& bridge, const std::vector<std::string>& packages, const Values& values,
                              const EntryPoints& entry)
{
    auto outbox = std::make_shared<DeviceOutbox>(values.outboxPath);
    auto store = std::make_shared<InAppPurchase>(*outbox, entry.purchaseResult);
    store->setResult(values.purchaseResult, values.purchaseMessage);

    for (const std::string& package : packages) {
        const std::string activity = activityClass(package);
        bridge.registerStaticMethod(activity, "loginByDeviceID", kNoArgs, [values, entry](const auto&) {
            DebugLog::debug("java: device sign-in as %s", values.userName.c_str());
            if (entry.setUid)
                entry.setUid(values.uid, values.userName);
            if (entry.setDeviceId)
                entry.setDeviceId(values.deviceId);
            if (entry.loginSucceed)
                entry.loginSucceed(values.sid);
        });
        bridge.registerStaticMethod(activity, "sendSMS", kOneText, [outbox](const std::vector<std::string>& args) {
            if (!outbox->append("sendSMS", args[0]))
                DebugLog::warn("java: could not write the outbox %s", outbox->path().c_str());
        });
        bridge.registerStaticMethod(activity, "paymentIAP", kOneText, [outbox, store](const std::vector<std::string>& args) {  // outbox: the store writes to it
            store->purchase(args[0]);
        });
        for (const char* link : {"linkAppOrvanta", "linkAppChan", "linkAppPoker"}) {
            bridge.registerStaticMethod(activity, link, kOneText, [link](const std::vector<std::string>& args) {
                DebugLog::debug("java: %s would open the store page of %s", link, args[0].c_str());
            });
        }
    }
}

}  // namespace platform
