// Popups left open when their table goes: nothing may leak or dangle.
#include <gtest/gtest.h>

#include <chrono>

#include "core/AvatarFetch.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "platform/host/Screen.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/web/WebClient.h"
#include "tests/ui/PopupFixture.h"
#include "tools/peer/WebPeer.h"
#include "ui/AlertPopup.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/InfoPlayer.h"
#include "ui/OVFinishPopup.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr int kTable = 12;
constexpr int kLobby = 6;

SceneManager& manager() { return *Singleton<SceneManager>::getInstance(); }

Screen* screenWithSheet(Sheet** out)
{
    Screen* s = Screen::create();
    Sheet* sheet = Sheet::create();
    s->addChild(sheet);
    if (out)
        *out = sheet;
    return s;
}

class PopupLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(peer.start(0), 0);
        saved = Settings::instance();
        Settings::instance().m_sAvatarBase = peer.baseUrl() + "/avatar/";
        SceneManager::overrideFactory(kTable, [this] { return screenWithSheet(&table); });
        SceneManager::overrideFactory(kLobby, [] { return screenWithSheet(nullptr); });
    }
    void TearDown() override
    {
        SceneManager::overrideFactory(kTable, nullptr);
        SceneManager::overrideFactory(kLobby, nullptr);
        manager().m_iCurrentScene = 0;
        WebClient::instance().dropAll();
        Settings::instance() = saved;
    }

    // The table opens a message box, a player card, a summary and the chat, with a
    // bubble showing, each from records it does not keep itself.
    void openEverything(bool* dataFreed, bool* userFreed, bool* rowFreed)
    {
        auto* data = new uitest::Tracked(dataFreed);
        auto* box = new AlertPopup("Mời vào bàn?", 1, nullptr, data);
        data->release();
        box->onOpen();
        table->addChild(box, 10);

        struct User : SFSUserInfoData {
            bool* freed;
            ~User() override { *freed = true; }
        };
        auto* user = new User();
        user->freed = userFreed;
        user->accountId = 77;
        user->autorelease();
        auto* card = new InfoPlayer(nullptr, user);
        card->onOpen();
        table->addChild(card, 10);

        struct Row : FinishPlayerData {
            bool* freed;
            ~Row() override { *freed = true; }
        };
        auto* row = new Row();
        row->freed = rowFreed;
        row->autorelease();
        auto* summary = new OVFinishPopup({row});
        summary->onOpen();
        table->addChild(summary, 10);

        auto* chat = new ChatLayer({"Lan: chào"}, nullptr);
        chat->onOpen();
        table->addChild(chat, 10, ChatLayer::kTag);
        table->addChild(ChatToast::create("emo_2", 1), 5);
    }
    void cycle(bool* a, bool* b, bool* c)
    {
        manager().switchScene(kTable);
        test.frame();
        openEverything(a, b, c);
        test.advance(0.1);
        // The player card's avatar lands while the card is open, so the first cycle always keeps
        // it in the fetcher's cache and the second finds it there; landing after the switch or
        // not was a matter of timing, and with it whether the second cycle made one object more.
        ASSERT_TRUE(WebClient::instance().waitIdle(5s));
        test.frame();
        ASSERT_TRUE(test.pumpUntil([] { return AvatarFetch::instance().decoding() == 0; }));  // avatars decode on a worker
        manager().switchScene(kLobby);
        ASSERT_TRUE(WebClient::instance().waitIdle(5s));
        test.frame();
        ASSERT_TRUE(test.pumpUntil([] { return AvatarFetch::instance().decoding() == 0; }));
        test.frame();
    }

    platform::testing::TestHost test;
    WebPeer peer{WebPeer::Data{}};
    Settings saved;
    Sheet* table = nullptr;
};

}  // namespace

TEST_F(PopupLifetimeTest, SceneSwitchWithPopupsOpenLeaksNothing)
{
    bool a = false, b = false, c = false;
    cycle(&a, &b, &c);  // the store keeps its placeholder textures from here on
    EXPECT_TRUE(a && b && c);
    const int64_t before = CountedObject::liveObjects();
    a = b = c = false;
    cycle(&a, &b, &c);
    EXPECT_TRUE(a) << "the message box's data";
    EXPECT_TRUE(b) << "the player card's record";
    EXPECT_TRUE(c) << "the summary's row";
    EXPECT_EQ(CountedObject::liveObjects(), before);
}

TEST_F(PopupLifetimeTest, RecordsStayValidWhileTheirPopupIsOpen)
{
    bool a = false, b = false, c = false;
    manager().switchScene(kTable);
    test.frame();
    openEverything(&a, &b, &c);
    test.advance(1);  // many pool drains
    EXPECT_FALSE(a || b || c);
    auto* card = test.findByType<InfoPlayer>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getUser()->accountId, 77);
    manager().switchScene(kLobby);
    ASSERT_TRUE(WebClient::instance().waitIdle(5s));
    test.frame();
    EXPECT_TRUE(a && b && c);
}
