/*
 * Runs the resource manager against a local web peer and checks what its replies do to the global
 * settings, the game list and the skeleton cache. A test sets a reply, starts a load and calls
 * settle(), which waits for the exchange and then runs a frame so that the result can be read.
 * Where only the reply's status matters, the completion handlers are called directly with a
 * response built in the test. The settings and globals are shared by the whole process, so the
 * fixture resets them before and after each test.
 */
#include "core/ResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/GVariables.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "platform/media/SkeletonPlayer.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebResponse.h"
#include "tools/peer/WebPeer.h"

using namespace std::chrono_literals;

namespace {

WebPeer::Data peerData()
{
    WebPeer::Data data;
    std::string error;
    // EXPECT is used because an ASSERT needs a function that returns void; a failed load is
    // reported and the data is still returned.
    EXPECT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
    // A port that the configuration tests can recognise in each zone the peer lists.
    data.gamePort = 4321;
    return data;
}

// The real manager and web client against the web peer on a port the system picked.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(peer.start(0), 0);
        // Copies the settings before they are changed; TearDown assigns the copy back to the same
        // instance.
        saved = Settings::instance();
        Settings::instance().m_sVersionBase = peer.baseUrl();
        Settings::instance().m_sConfigBase = peer.baseUrl();
        // The packages that a version file may switch to; a name outside this list leaves
        // m_sAppPackage alone.
        Settings::instance().m_vJavaPackages = {"com.quellwork.ludora", "com.quellwork.other"};
        GVariables::m_vGameServerData->clear();
        GVariables::m_bGetConfig = false;
        GVariables::m_bShowMoney = false;
        GVariables::m_sAppPackage = "com.quellwork.ludora";
        platform::NoticeBoard::instance().addObserver(this, "EVENT_UPDATE", [this](platform::CountedObject*) { ++updates; });
    }

    void TearDown() override
    {
        // Dropped before the globals are reset, so that a request left over from the test does not
        // write to them afterwards.
        platform::WebClient::instance().dropAll();
        GVariables::m_vGameServerData->clear();
        GVariables::m_bGetConfig = false;
        GVariables::m_bShowMoney = false;
        GVariables::m_sAppPackage = "com.quellwork.ludora";
        Settings::instance() = saved;
    }

    // Two steps are needed: the wait lets the exchange end, and the frame lets the manager act on
    // it. Checking the globals without the frame could read the old values. A failed ASSERT leaves
    // only this helper, so the test goes on and its own checks may fail as well.
    void settle()
    {
        ASSERT_TRUE(platform::WebClient::instance().waitIdle(5s)) << "no reply within 5 s";
        host.frame();
    }

    ResourceManager& manager() { return *Singleton<ResourceManager>::getInstance(); }

    platform::testing::TestHost host;
    // Each test has its own peer with freshly loaded data, so a reply set in one test does not
    // reach the next.
    WebPeer peer{peerData()};
    Settings saved;
    // Counts EVENT_UPDATE notices, the sign that a newer version was published.
    int updates = 0;
};

TEST_F(ResourceManagerTest, TheVersionFileSetsShowMoneyAndOnlyAnAllowedPackage)
{
    // The rows imply a build version of 4.3. A published 4.2 turns m_bShowMoney off, 4.3 turns it
    // on, and 4.4 turns it on and posts one update. The version must be a JSON number: with "4.4"
    // as text or with no element, even an allowed package is ignored. A bad or missing package
    // does not stop the version from taking effect. Error replies and bodies that are not the
    // expected object change nothing.
    const struct {
        const char* why;
        int status;
        const char* body;
        // True only in the first row, the one that must switch the flag off; starting from false
        // would hide that change.
        bool showBefore;
        bool showAfter;
        int updates;
        const char* package;
    } cases[] = {
        {"this build is newer", 200, R"({"nver":[4.2],"npck":["com.quellwork.other"]})", true, false, 0, "com.quellwork.other"},
        {"same version", 200, R"({"nver":[4.3],"npck":["com.quellwork.ludora"]})", false, true, 0, "com.quellwork.ludora"},
        {"a newer build is published", 200, R"({"nver":[4.4],"npck":["com.quellwork.ludora"]})", false, true, 1, "com.quellwork.ludora"},
        {"version as a text", 200, R"({"nver":["4.4"],"npck":["com.quellwork.other"]})", false, false, 0, "com.quellwork.ludora"},
        {"no version element", 200, R"({"nver":[],"npck":["com.quellwork.other"]})", false, false, 0, "com.quellwork.ludora"},
        {"package missing", 200, R"({"nver":[4.3]})", false, true, 0, "com.quellwork.ludora"},
        {"package not allowed", 200, R"({"nver":[4.3],"npck":["com.attacker.app"]})", false, true, 0, "com.quellwork.ludora"},
        {"package of another kind", 200, R"({"nver":[4.3],"npck":[7]})", false, true, 0, "com.quellwork.ludora"},
        {"server error", 500, R"({"nver":[4.4],"npck":["com.quellwork.other"]})", false, false, 0, "com.quellwork.ludora"},
        {"not JSON", 200, "<html>", false, false, 0, "com.quellwork.ludora"},
        {"an array", 200, "[4.4]", false, false, 0, "com.quellwork.ludora"},
        {"nested past any stack", 200, "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", false, false, 0, "com.quellwork.ludora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row starts from known values, since the one before may have changed the flag, the
        // package or the count.
        GVariables::m_bShowMoney = c.showBefore;
        GVariables::m_sAppPackage = "com.quellwork.ludora";
        updates = 0;
        peer.setReply(ResourceManager::kVersionPath, {c.status, c.body, "text/plain"});
        manager().loadVersion();
        settle();
        EXPECT_EQ(GVariables::m_bShowMoney, c.showAfter);
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(GVariables::m_sAppPackage, c.package);
    }
    // Stops here when no request was recorded, because back() on an empty list is undefined.
    ASSERT_FALSE(peer.requestsTo(ResourceManager::kVersionPath).empty());
    EXPECT_EQ(peer.requestsTo(ResourceManager::kVersionPath).back().method, "GET");
}

TEST_F(ResourceManagerTest, TheConfigurationFromThePeerListsItsGamesAndZones)
{
    manager().loadConfig();
    settle();
    EXPECT_TRUE(GVariables::m_bGetConfig);
    // Loading the configuration also fetches the version file, exactly once.
    EXPECT_EQ(peer.requestsTo(ResourceManager::kVersionPath).size(), 1u);
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(GVariables::m_vGameServerData->size(), 7u) << "every game of the local peers";
    GameServerData* sam = GVariables::m_vGameServerData->at(0);
    EXPECT_EQ(sam->id, "SAM");
    EXPECT_EQ(sam->name, "Sâm");
    EXPECT_EQ(sam->lobbyzone, "SamLobby");
    EXPECT_TRUE(sam->showMoneyADD);
    EXPECT_FALSE(sam->showMoneyIOS);
    ASSERT_EQ(sam->zones.size(), 4u);
    EXPECT_EQ(sam->zones[1]->zone, "SamDaiGia");
    // The peer's data gives this zone a label equal to its zone name.
    EXPECT_EQ(sam->zones[1]->label, "SamDaiGia");
    EXPECT_EQ(sam->zones[1]->host, "127.0.0.1");
    EXPECT_EQ(sam->zones[1]->port, 4321) << "the peer's own game-server port";
    EXPECT_EQ(sam->zones[1]->lv, 5);
    EXPECT_DOUBLE_EQ(sam->zones[1]->money, 1000);
    // A game without level data still gets its zones, with level 0 in each.
    EXPECT_EQ(GVariables::m_vGameServerData->at(1)->zones[0]->lv, 0) << "no lv array";
}

TEST_F(ResourceManagerTest, ConfigurationEdgeCases)
{
    // Two results are kept apart. The flag tells whether the reply was a readable array, and the
    // list is replaced only when that array holds at least one game. So "[]" and an array of a
    // number, a text and a null both set the flag and keep the old game, while an error status or
    // a broken body leaves both alone.
    const struct {
        const char* why;
        int status;
        const char* body;
        bool loaded;
        size_t games;  // kept: the one game loaded before
    } cases[] = {
        {"empty array", 200, "[]", true, 1},
        {"server error with a game", 500, R"([{"id":"X","money":[{"value":1}]}])", false, 1},
        {"not JSON", 200, "<html>", false, 1},
        {"an object", 200, R"({"id":"X"})", false, 1},
        {"truncated", 200, R"([{"id":"X","money":[{"value":1})", false, 1},
        {"only elements that are no games", 200, "[1,\"x\",null]", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_vGameServerData->clear();
        // A marker entry: finding "BEFORE" afterwards proves that the old list survived and was
        // not rebuilt with the same size.
        GameServerData* before = GameServerData::create();
        before->id = "BEFORE";
        GVariables::m_vGameServerData->pushBack(before);
        GVariables::m_bGetConfig = false;
        peer.setReply(ResourceManager::kConfigPath, {c.status, c.body, "text/plain"});
        manager().loadConfig();
        settle();
        EXPECT_EQ(GVariables::m_bGetConfig, c.loaded);
        ASSERT_EQ(GVariables::m_vGameServerData->size(), c.games);
        EXPECT_EQ(GVariables::m_vGameServerData->at(0)->id, "BEFORE");
    }

    // The parallel arrays have different lengths and mixed kinds on purpose. Money must be a
    // number, so "900" gives 0. Host and port must be texts, so host 7 gives an empty text and
    // port 900 gives 0, while port "12ab" is read up to the letters as 12.
    peer.setReply(ResourceManager::kConfigPath, {200, R"([{"id":"TALA","showMoneyADD":1,
        "money":[{"value":100},{"value":500},{"value":"900"}],
        "zone":[{"value":"A"}],"host":[{"value":"h"},{"value":7}],
        "port":[{"value":"900"},{"value":900},{"value":"12ab"}]}])", "text/plain"});
    manager().loadConfig();
    settle();
    ASSERT_EQ(GVariables::m_vGameServerData->size(), 1u);
    GameServerData* tala = GVariables::m_vGameServerData->at(0);
    EXPECT_FALSE(tala->showMoneyADD) << "a number is not the text \"1\"";
    // Three money elements make three zones although there is one zone name and two hosts;
    // positions past the end of a shorter array get empty texts.
    ASSERT_EQ(tala->zones.size(), 3u) << "one zone per money element";
    const struct {
        const char* zone;
        const char* host;
        double money;
        int32_t port;
    } zones[] = {{"A", "h", 100, 900}, {"", "", 500, 0}, {"", "", 0, 12}};
    for (size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(tala->zones[j]->zone, zones[j].zone);
        EXPECT_EQ(tala->zones[j]->host, zones[j].host);
        EXPECT_DOUBLE_EQ(tala->zones[j]->money, zones[j].money);
        EXPECT_EQ(tala->zones[j]->port, zones[j].port);
        // The reply has no levels at all, so each zone falls back to 0.
        EXPECT_EQ(tala->zones[j]->lv, 0);
    }
}

TEST_F(ResourceManagerTest, AReloadReplacesTheListAndAHeldGameStaysValid)
{
    manager().loadConfig();
    settle();
    ASSERT_EQ(GVariables::m_vGameServerData->size(), 7u);
    // Takes a reference of its own, without which the reload below could free the game when the
    // list lets go of it.
    platform::Retained<GameServerData> held(GVariables::m_vGameServerData->at(0));  // a screen keeps its game

    peer.setReply(ResourceManager::kConfigPath, {200, R"([{"id":"SAM","name":"Sâm mới","money":[{"value":1}],
        "port":[{"value":"5555"}]}])", "text/plain"});
    manager().loadConfig();
    settle();
    // The new reply has one game where the list had seven, so appending would give eight.
    ASSERT_EQ(GVariables::m_vGameServerData->size(), 1u) << "replaced, not appended";
    EXPECT_EQ(GVariables::m_vGameServerData->at(0)->name, "Sâm mới");
    EXPECT_EQ(GVariables::m_vGameServerData->at(0)->zones[0]->port, 5555);
    EXPECT_EQ(held->name, "Sâm") << "the old entry lives while it is held";
    // The zones belong to the game that holds them: the old one keeps port 4321 while the new one
    // has 5555.
    EXPECT_EQ(held->zones[0]->port, 4321);
}

TEST_F(ResourceManagerTest, AFailedExchangeChangesNothing)
{
    peer.stop();  // no answer at all: status -1
    // Starts as true so that a failed version request that cleared it would be noticed.
    GVariables::m_bShowMoney = true;
    manager().loadConfig();
    // A failed exchange also ends, so settle() returns normally and the manager gets its chance to
    // react.
    settle();
    EXPECT_FALSE(GVariables::m_bGetConfig);
    EXPECT_TRUE(GVariables::m_bShowMoney);
    EXPECT_TRUE(GVariables::m_vGameServerData->empty());
    // The handlers accept a null response and leave the state as it is.
    manager().onVersionCompleted(nullptr);
    manager().onHttpRequestCompleted(nullptr);
    EXPECT_FALSE(GVariables::m_bGetConfig);
}

TEST_F(ResourceManagerTest, TheVersionAndTheConfigurationNeedTheSameWholeReply)
{
    // A reply counts only if the exchange succeeded and the status is a 2xx; either one alone is
    // not enough. A 404 marked as succeeded is refused, and so is a 200 marked as failed. Both
    // handlers must follow the same rule, so each row is given to both.
    const struct { const char* why; bool succeed; long status; bool taken; } cases[] = {
        {"whole 200", true, 200, true},
        {"whole 204", true, 204, true},
        {"a redirect handed on as done", true, 302, false},
        {"an error page handed on as done", true, 404, false},
        {"no status", true, -1, false},
        {"a failed exchange with a 200", false, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_bShowMoney = false;
        GVariables::m_bGetConfig = false;
        updates = 0;
        platform::WebResponse* version = platform::WebResponse::create(platform::WebRequest::create());
        version->setSucceed(c.succeed);
        version->setResponseCode(c.status);
        // A newer version and an allowed package, so a reply that is taken shows up twice: in the
        // flag and in one update.
        version->setResponseData(R"({"nver":[4.4],"npck":["com.quellwork.ludora"]})");
        manager().onVersionCompleted(version);
        EXPECT_EQ(GVariables::m_bShowMoney, c.taken);
        EXPECT_EQ(updates, c.taken ? 1 : 0);

        platform::WebResponse* config = platform::WebResponse::create(platform::WebRequest::create());
        config->setSucceed(c.succeed);
        config->setResponseCode(c.status);
        // Only the flag is checked for this body, so it needs to be no more than a readable array.
        config->setResponseData(R"([{"id":1,"name":"Sâm","zones":[]}])");
        manager().onHttpRequestCompleted(config);
        EXPECT_EQ(GVariables::m_bGetConfig, c.taken);
    }
}

TEST(ResourceManager, CacheSpineFillsTheFourSlotsFromTheSkeletonPlayer)
{
    platform::testing::TestHost host;  // its frame drains the pool the new data sat in
    // The player is shared, so its cache is emptied first; otherwise the count of four below could
    // include data of other tests.
    platform::SkeletonPlayer::instance().clear();
    Singleton<ResourceManager>::getInstance()->cacheSpine();
    // The position in this table is the slot number, so the order is part of what is tested.
    const char* expected[] = {"BINH_Resource/card_swap", "Anim Json/thang", "Anim Json/bocbai", "Anim Json/an"};
    for (size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        platform::SkeletonData* data = ResourceManager::m_aSkeletonRendererCache[slot].get();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->descriptionFile(), std::string(expected[slot]) + ".json");
        EXPECT_EQ(data->atlasFile(), std::string(expected[slot]) + ".atlas");
        EXPECT_EQ(data->scale(), 1.0f);
        // Compares addresses, not contents: a table that asks the player for the same files and
        // scale must get the object in the slot, not a second copy.
        EXPECT_EQ(data, platform::SkeletonPlayer::instance().data(data->descriptionFile(), data->atlasFile(), 1.0f))
            << "the tables find the same data in the player's cache";
    }
    EXPECT_EQ(platform::SkeletonPlayer::instance().cachedCount(), 4u);

    // The player's cache emptied (as between tests): the slots keep their data alive and a
    // second call puts fresh data in every slot.
    platform::SkeletonPlayer::instance().clear();
    // The slot holds its own reference, so its data can still be read after the player has let go.
    EXPECT_EQ(ResourceManager::m_aSkeletonRendererCache[0]->atlasFile(), "BINH_Resource/card_swap.atlas");
    Singleton<ResourceManager>::getInstance()->cacheSpine();
    // The old data was still alive in the slots when the new data was made, so the two cannot
    // share an address. Equal pointers therefore prove that each slot was refilled.
    for (size_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(ResourceManager::m_aSkeletonRendererCache[slot].get(),
                  platform::SkeletonPlayer::instance().data(expected[slot] + std::string(".json"),
                                                            expected[slot] + std::string(".atlas"), 1.0f));
    platform::SkeletonPlayer::instance().clear();
    // The slots are static and would carry their data into later tests. They are emptied after the
    // player's cache, and the frame then drains the pool.
    for (auto& slot : ResourceManager::m_aSkeletonRendererCache)
        slot.reset();
    host.frame();
}

}  // namespace
