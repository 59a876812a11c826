#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class JavaBridge;

// Registers the desktop stand-ins of the Java activity's static methods for each
// allowed package: device sign-in answers through the entry points with the
// values given, "sendSMS" and "paymentIAP" go to the outbox, the link-app calls
// only log the package they would open.
class DesktopJavaSide {
public:
    struct Values {
        std::string deviceId;
        std::string uid;
        std::string userName;
        std::string sid;             // never logged
        int purchaseResult = 1;
        std::string purchaseMessage;
        std::string outboxPath;
    };
    struct EntryPoints {            // the core's native entry points; each may be called from any thread
        std::function<void(const std::string& sid)> loginSucceed;
        std::function<void(const std::string& id)> setDeviceId;
        std::function<void(const std::string& uid, const std::string& name)> setUid;
        std::function<void(const std::string& message, int code)> purchaseResult;
    };

    static void install(JavaBridge& bridge, const std::vector<std::string>& packages, const Values& values,
                        const EntryPoints& entry);
    static std::string activityClass(const std::string& package) { return package + ".AppActivity"; }
};

}  // namespace platform
