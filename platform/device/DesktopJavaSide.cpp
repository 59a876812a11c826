/*
 * Answers Java calls on the desktop by registering lambdas with the bridge under each package's
 * activity class name. A call then runs without further setup: sign-in reports back through the
 * entry points, messages and purchases use one outbox and store shared by all packages, and links
 * start an external program. The lambdas own copies or shared pointers of what they use, so they
 * outlive install()'s arguments.
 */
#include "platform/device/DesktopJavaSide.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/base/DebugLog.h"
#include "platform/device/DeviceOutbox.h"
#include "platform/device/InAppPurchase.h"
#include "platform/device/JavaBridge.h"

namespace platform {

namespace {
constexpr const char* kNoArgs = "()V";
constexpr const char* kOneText = "(Ljava/lang/String;)V";
}  // namespace

extern "C" char** environ;

bool DesktopJavaSide::openWithDesktop(const std::string& url)
{
    const char* path = std::getenv("PATH");
    std::string opener;
    std::istringstream dirs(path ? path : "");
    // The first match in PATH order wins, and empty entries are skipped; an unset PATH reads as
    // empty, so nothing is found.
    for (std::string dir; std::getline(dirs, dir, ':') && opener.empty();)
        if (!dir.empty() && ::access((dir + "/xdg-open").c_str(), X_OK) == 0)
            opener = dir + "/xdg-open";
    if (opener.empty())
        return false;
    pid_t pid = 0;
    // No shell is involved: the URL is a single argument, so characters such as & or ? need no
    // quoting.
    char* argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    // Blocks the caller until the opener exits, which also reaps the child; only a normal exit
    // with status 0 counts as opened.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string DesktopJavaSide::cannotOpen(const std::string& link)
{
    // Any other link name falls through to the last text.
    const std::string what = link == "linkAppChan"    ? "trò chơi Chắn"
                             : link == "linkAppPoker" ? "trò chơi Poker"
                                                      : "Orvanta";
    return "Không mở được trang của " + what + " trên máy này.";
}

void DesktopJavaSide::install(JavaBridge& bridge, const std::vector<std::string>& packages, const Values& values,
                              const EntryPoints& entry, Opener opener)
{
    auto outbox = std::make_shared<DeviceOutbox>(values.outboxPath);
    auto store = std::make_shared<InAppPurchase>(*outbox, entry.purchaseResult);
    store->setResult(values.purchaseResult, values.purchaseMessage);

    for (const std::string& package : packages) {
        const std::string activity = activityClass(package);
        bridge.registerStaticMethod(activity, "loginByDeviceID", kNoArgs, [values, entry](const auto&) {
            DebugLog::debug("java: device sign-in as %s", values.userName.c_str());
            // Each entry point may be empty. The ids are handed over before loginSucceed, so they
            // are already set when it runs.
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
            // Keeping the bare pointer is fine, as link names a string literal. An empty opener
            // counts as a failed one, so the player is told either way.
            bridge.registerStaticMethod(activity, link, kOneText, [link, opener, entry](const std::vector<std::string>& args) {
                const std::string package = args[0];
                DebugLog::debug("java: %s opens the page of %s", link, package.c_str());
                // The desktop's opener hands the page to a browser and returns.
                if ((!opener || !opener(pageOf(package))) && entry.tell)
                    entry.tell(cannotOpen(link));
            });
        }
    }
}

}  // namespace platform
