#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/NativeEntry.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "platform/device/DesktopJavaSide.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/SocialLogin.h"
#include "platform/host/Screen.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreFile.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"
#include "platform/view/TickBox.h"
#include "platform/web/WebClient.h"
#include "tools/peer/WebPeer.h"
#include "ui/AlertPopup.h"

namespace signin {

// The sign-in and registration screens as the app runs them: built by the scene
// manager, talking to the web peer's identity service on a port the system
// picked, with fresh stores and run state. Scene 3 is a marked empty screen, so
// the game chooser's own work never runs here.
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy is taken before any address is changed, since TearDown writes it back whole.
        saved = Settings::instance();
        WebPeer::Data data;
        std::string error;
        ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
        peer = std::make_unique<WebPeer>(data);
        ASSERT_GT(peer->start(0), 0);
        Settings& s = Settings::instance();
        // Identity, configuration and version requests all go to the one peer. Its address exists
        // only after start(0) has been given a port.
        s.m_sIdentityBase = s.m_sConfigBase = s.m_sVersionBase = peer->baseUrl();
        s.m_sProbeUrl = peer->baseUrl() + "/ping";
        s.m_sServiceAddress = "orvanta.local";
        s.m_sSupportEmail = "hotro@orvanta.local";
        s.m_sSupportPhone = "1900 0000";

        // The process id and the test name make the folder unique, so test programs running side
        // by side do not touch each other's files.
        folder = ::testing::TempDir() + "signin-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::PrefStore::instance().open(folder + "/prefs.json");
        // Done here and again in TearDown, so a password stored by one test does not turn up in
        // the next.
        platform::CredentialStore::install(nullptr);

        GVariables::m_bStartApp = true;
        GVariables::m_bCheckNetworked = true;  // tests that probe clear these
        GVariables::m_bGetConfig = true;
        GVariables::indexPartner = 0;
        GVariables::m_sAppPackage = "com.quellwork.ludora";
        clearSignIn();

        platform::SocialLogin::instance().reset();
        platform::SocialLogin::instance().setAnswer(0, "peer-social-token-0001");
        // The bridge is emptied before the desktop side is installed and the link method
        // registered, as doing it later would take those away again.
        platform::JavaBridge::instance().clear();
        platform::DesktopJavaSide::Values values;
        values.deviceId = "desktop-device-0001";
        values.uid = "1001";
        values.userName = "desktop";
        values.sid = "peer-device-session-0001";
        values.outboxPath = folder + "/outbox.jsonl";
        // These are the native functions the Java side calls back into, here for a finished login,
        // the device id and the uid.
        platform::DesktopJavaSide::EntryPoints entry;
        entry.loginSucceed = &NativeEntry::onNativeLoginSucceed;
        entry.setDeviceId = &NativeEntry::onNativeSetDeviceID;
        entry.setUid = &NativeEntry::onNativeSetUID;
        platform::DesktopJavaSide::install(platform::JavaBridge::instance(), {GVariables::m_sAppPackage}, values, entry);
        // Links of the update prompt, counted.
        platform::JavaBridge::instance().registerStaticMethod(
            GVariables::m_sAppPackage + ".AppActivity", "linkAppOrvanta", "(Ljava/lang/String;)V",
            [this](const std::vector<std::string>& args) { links.push_back(args.at(0)); });

        // The replacement screen carries a sheet named "hall", and inHall() looks for that name to
        // tell that the player got through.
        SceneManager::overrideFactory(kSceneChooseGame, [] {
            platform::Screen* screen = platform::Screen::create();
            platform::Sheet* hall = platform::Sheet::create();
            hall->setName("hall");
            screen->addChild(hall);
            return screen;
        });
    }

    void TearDown() override
    {
        // Pending requests go first, while the peer and the screens their replies are meant for
        // still exist.
        platform::WebClient::instance().dropAll();
        SceneManager::overrideFactory(kSceneChooseGame, nullptr);
        // The link handler holds a pointer to this fixture, so it must be gone from the bridge
        // before the fixture is destroyed.
        platform::JavaBridge::instance().clear();
        platform::SocialLogin::instance().reset();
        platform::CredentialStore::install(nullptr);
        // Moves the store off the test's prefs.json, so later writes do not go to that file. The
        // folder itself is removed last.
        platform::PrefStore::instance().open(folder + "/unused.json");
        Settings::instance() = saved;
        GVariables::m_bStartApp = true;
        GVariables::m_bCheckNetworked = false;
        GVariables::m_bGetConfig = false;
        clearSignIn();
        peer.reset();
        std::filesystem::remove_all(folder);
    }

    // Static because it touches nothing but GVariables. It runs at both ends of a test, so no
    // session or device id carries over.
    static void clearSignIn()
    {
        GVariables::m_sSid.clear();
        GVariables::m_sUserName.clear();
        GVariables::m_sDeviceID.clear();
        GVariables::m_iPellavoId = 0;
        GVariables::m_iTypeLogin = 0;
    }

    // --- scenes
    SceneManager& scenes() { return *Singleton<SceneManager>::getInstance(); }
    void show(int scene)
    {
        scenes().switchScene(scene);
        host.frame();  // entered and one update run
    }
    int current() { return scenes().m_iCurrentScene; }
    bool inHall() const { return host.findByName("hall") != nullptr; }

    // --- what the screen shows
    platform::TextInput* field(const char* name) const
    {
        // Gives null when no element has that name or when it is of another type, so tests check
        // the result or use a helper that does.
        return dynamic_cast<platform::TextInput*>(host.findByName(name));
    }
    platform::PushButton* button(const char* name) const
    {
        return dynamic_cast<platform::PushButton*>(host.findByName(name));
    }
    platform::TickBox* box(const char* name) const { return dynamic_cast<platform::TickBox*>(host.findByName(name)); }
    std::vector<AlertPopup*> boxes() const { return host.findAllOfType<AlertPopup>(); }
    // Null means either no box or more than one, so a non-null result also proves that no second
    // box is open.
    AlertPopup* onlyBox() const
    {
        const auto all = boxes();
        return all.size() == 1 ? all[0] : nullptr;
    }
    // False both when there is no Loading element and when there is one that is hidden.
    bool overlayShown() const
    {
        const Loading* loading = host.findByType<Loading>();
        return loading && loading->isVisible();
    }

    // Touches that act when they begin: the press alone, released later.
    void pressOn(const platform::ViewElement* element)
    {
        ASSERT_NE(element, nullptr);
        host.press(element->getWorldCenter());
        host.release(element->getWorldCenter());
    }
    // Sets the text directly, without attaching the keyboard. A missing field ends this helper but
    // not the calling test, though the test still fails.
    void fill(const char* name, const std::string& text)
    {
        platform::TextInput* f = field(name);
        ASSERT_NE(f, nullptr) << name;
        f->setString(text);
    }

    // Pumps until the peer has answered everything sent and the replies ran.
    bool settle()
    {
        // Gives up after five seconds and returns false, which is why callers wrap it in
        // ASSERT_TRUE.
        return host.pumpUntil([] { return platform::WebClient::instance().unhandled() == 0; }, 5.0);
    }
    size_t sentTo(const std::string& path) const { return peer->requestsTo(path).size(); }

    // Members are destroyed in reverse order, so the host outlives the others.
    platform::testing::TestHost host;
    std::unique_ptr<WebPeer> peer;
    Settings saved;
    std::string folder;
    // One entry for each call of linkAppOrvanta, holding its first argument, in the order the
    // calls came.
    std::vector<std::string> links;
};

}  // namespace signin
