#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class JavaBridge;

// Registers the desktop stand-ins of the Java activity's static methods for each
// allowed package: device sign-in answers through the entry points with the
// values given, "sendSMS" and "paymentIAP" go to the outbox, the link-app calls
// open the app's page with the desktop's opener, or tell the player that this
// machine cannot, so that no tap stays silent.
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
        std::function<void(const std::string& text)> tell;   // a plain message box for the player
    };
    // Opens a page with the desktop's opener; false when there is none or it failed.
    using Opener = std::function<bool(const std::string& url)>;
    static bool openWithDesktop(const std::string& url);  // xdg-open, when it is on the PATH
    static std::string pageOf(const std::string& package) { return "market://details?id=" + package; }
    static std::string cannotOpen(const std::string& link);  // what the player is told, by the link's name

    static void install(JavaBridge& bridge, const std::vector<std::string>& packages, const Values& values,
                        const EntryPoints& entry, Opener opener = &openWithDesktop);
    static std::string activityClass(const std::string& package) { return package + ".AppActivity"; }
};

}  // namespace platform
