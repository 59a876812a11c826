// Headless pictures of the zone chooser and of a lobby of 30 tables, in the tests' shot folder.
#include <filesystem>

#include "core/Loading.h"
#include "core/GVariables.h"
#include "hall/ButtonBarBottom.h"
#include "hall/LobbyScene.h"
#include "hall/OVChooseZoneScene.h"
#include "hall/TableLobby.h"
#include "net/SFSListRoomData.h"
#include "net/SFSLobbyInfoData.h"
#include "net/SFSRoomData.h"
#include "net/SFSUserInfoData.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/ScrollPane.h"
#include "tests/hall/LobbyRoadFixture.h"

namespace fs = std::filesystem;
using platform::NoticeBoard;

namespace {

class LobbyScreenshotTest : public LobbyRoadFixture {
protected:
    // The suffix goes into the file name, so both frame sizes can save the same shots:
    // zone-chooser.png here and zone-chooser-wide.png for the wide frame.
    explicit LobbyScreenshotTest(platform::Extent2 frame = {960, 640}, const char* suffix = "")
        : LobbyRoadFixture(frame), suffix(suffix) {}
    void SetUp() override
    {
        // Rendering is set up in layers: the services, then the fixture, then a renderer made from
        // the host's view. TearDown undoes them in reverse.
        platform::RenderServices::install();
        LobbyRoadFixture::SetUp();
        renderer = platform::TreeRenderer::offscreen(*test.host().view());
        ASSERT_TRUE(renderer);
        test.host().setRenderer(renderer);
        dir = platform::testing::shotFolder("lobby");
    }
    void TearDown() override
    {
        // The host lets go of the renderer while the fixture is still up. The member here keeps
        // its own reference until the test object is destroyed.
        test.host().setRenderer(nullptr);
        LobbyRoadFixture::TearDown();
        platform::RenderServices::uninstall();
        platform::ScreenCapture::instance().reset();
        if (!platform::testing::keepShots())
            fs::remove_all(dir);
    }
    void capture(const std::string& name)
    {
        EXPECT_GT(platform::testing::captureScreen(test, (dir / (name + suffix + ".png")).string()), 8u)
            << "a real picture, not a blank frame";
    }
    // The body is a method because each TEST_F belongs to one fixture class; both sizes call it
    // and differ only in what their constructors pass.
    void zoneChooserAndALobbyOfThirtyTables();

    std::string suffix;
    std::shared_ptr<platform::TreeRenderer> renderer;
    fs::path dir;
};

// A frame started at 16:9: the design height stays, the width grows.
class LobbyWideScreenshotTest : public LobbyScreenshotTest {
protected:
    LobbyWideScreenshotTest() : LobbyScreenshotTest({1280, 720}, "-wide") {}
};

}  // namespace

TEST_F(LobbyScreenshotTest, ZoneChooserAndALobbyOfThirtyTables) { zoneChooserAndALobbyOfThirtyTables(); }
TEST_F(LobbyWideScreenshotTest, ZoneChooserAndALobbyOfThirtyTables) { zoneChooserAndALobbyOfThirtyTables(); }

void LobbyScreenshotTest::zoneChooserAndALobbyOfThirtyTables()
{
    signInToLobbyZone();
    test.advance(0.5);
    capture("zone-chooser");

    // An empty tap is enough here, since the lists and records are posted by hand below.
    SFSConnection::setRequestTap([](const std::string&, const platform::ParamObject::Ptr&) {});
    enter(kSceneLobby);
    SFSLobbyInfoData* list = SFSLobbyInfoData::create();
    // The remainders mix the states a tile can show. Table 4 is full and locked, table 5 is empty,
    // table 12 is both playing and locked with 2 players, and table 21 is playing with a jackpot.
    for (int i = 1; i <= 30; ++i) {
        SFSTableData* t = SFSTableData::create();
        t->name = "ban" + std::to_string(i);
        t->bet = 1000 * i;
        t->maxPlayers = 4;
        t->playerCount = i % 5;
        t->isPlaying = i % 3 == 0;
        t->isLocked = i % 4 == 0;
        t->hasJackpot = i % 7 == 0;
        list->tables.pushBack(t);
    }
    NoticeBoard::instance().post("client_lobbyHandler", list);
    auto* lobby = test.findByType<LobbyScene>();
    EXPECT_LT(lobby->tiles.size(), 30u) << "only the tiles in view are made";
    // The room list and the own record, as the server sends them: the box, balance and level show.
    SFSListRoomData* rooms = SFSListRoomData::create();
    for (int i = 1; i <= 2; ++i) {
        SFSRoomData* room = SFSRoomData::create();
        room->name = "cho" + std::to_string(i);
        room->number = i;
        room->userCount = 12 * i;
        rooms->rooms.pushBack(room);
    }
    NoticeBoard::instance().post("5", rooms);
    // The post below overwrites the global own record, so its balance and level are kept here and
    // put back after the picture.
    const double savedMoney = GVariables::selfInfo->money;
    const auto savedLevel = GVariables::selfInfo->level;
    SFSUserInfoData* self = SFSUserInfoData::create();
    // The lobby copies a record only when it is the player's own, so this one takes the current
    // account id. With another id the bar would keep its old values.
    self->accountId = GVariables::selfInfo->accountId;
    self->name = "Lan";
    self->money = 12345678;
    self->level = 13;
    NoticeBoard::instance().post("info_player_rs", self);
    test.advance(0.5);
    capture("lobby-30-tables");
    auto* bar = dynamic_cast<ButtonBarBottom*>(lobby->getBottomBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLevelLabel()->getString(), "Cấp: 13");
    // An eight-digit balance and a two-digit level make both texts long, which is when they could
    // run into each other.
    EXPECT_LT(bar->getChipText()->getWorldBoundingBox().maxX(), bar->getLevelLabel()->getWorldBoundingBox().minX())
        << "the balance and the level do not touch";
    GVariables::selfInfo->money = savedMoney;
    GVariables::selfInfo->level = savedLevel;

    test.drag({800, 330}, {200, 330}, 8);  // the grid follows the finger; the tiles dragged in are made
    test.advance(0.5);
    // The finger moves 600 to the left, from x 800 to 200. The pane must have followed for more
    // than 500 of that, which leaves some room for where it comes to rest.
    EXPECT_LT(lobby->tablePane->getScrollOffset().x, -500);
    capture("lobby-30-tables-scrolled");
}
