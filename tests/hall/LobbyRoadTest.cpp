/*
 * Plays the lobby from the zone choice to joining a table against the local peers. Most tests
 * enter through one helper that makes the real zone change, then either tap what a player would
 * tap, or post a notice to give the lobby data the scenario does not send. Results are read in two
 * places: the lobby's own widgets and the peer's log of requests. Replies need pumped frames,
 * whereas a posted notice reaches its handler at once, so some tests check right after the post.
 */
#include "hall/LobbyScene.h"

#include "core/Loading.h"
#include "core/Utils.h"
#include "hall/ButtonBarTop.h"
#include "hall/HistoryLayer.h"
#include "hall/ItemRank.h"
#include "hall/OVChooseZoneScene.h"
#include "hall/RankLayer.h"
#include "hall/TableLobby.h"
#include "net/ErrorData.h"
#include "net/InviteData.h"
#include "net/SFSLobbyInfoData.h"
#include "net/SFSTableData.h"
#include "net/SFSUserInfoData.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"
#include "tests/hall/LobbyRoadFixture.h"
#include "tests/support/Dialogs.h"
#include "ui/Combobox.h"
#include "ui/PassLockLayer.h"

using platform::NoticeBoard;

namespace {

class LobbyRoadTest : public LobbyRoadFixture {
protected:
    // Looked up afresh on each call, because changing scenes replaces the lobby. It is null while
    // another screen is running.
    LobbyScene* lobby() const { return test.findByType<LobbyScene>(); }

    // Zone chooser, a zone choice over the live link, the reconnect and the first table list.
    void enterLobby(int zone = 1)
    {
        signInToLobbyZone();
        auto* chooser = test.findByType<OVChooseZoneScene>();
        ASSERT_NE(chooser, nullptr);
        // The same index picks the button and the configured zone, so the two lists must have the
        // same order. The default 1 is "tlmn_daigia".
        ASSERT_TRUE(test.tap(chooser->zoneButtons[static_cast<size_t>(zone)]));
        ASSERT_EQ(scene(), kSceneLobby);
        ASSERT_NE(lobby(), nullptr);
        // The lobby zone's own lists may still come in before the planned loss.
        const std::string zoneName = GVariables::m_vGameServerData->at(0)->zones.at(static_cast<size_t>(zone))->zone;
        ASSERT_TRUE(pumpUntil([&] { return signIns(zoneName) == 1; }));
        // The lobby may already hold a list from the lobby zone. Remembering its first record lets
        // the wait below tell the chosen zone's list from it, as five tables alone would not prove
        // that a new list came.
        SFSTableData* old = lobby()->tableData.front();
        // The three conditions belong together: a full list, a new one, and the loading sign gone.
        // Tests that count tiles or tap them right away depend on that.
        ASSERT_TRUE(pumpUntil([&] {
            return lobby()->tableData.size() == 5 && lobby()->tableData.front() != old && !lobby()->loading->isVisible();
        }));
    }
    bool joinsTable(const std::string& table)
    {
        // Only the scene is waited for; the table name is compared once after that, so it must be
        // set by the time the scene changes.
        return pumpUntil([&] { return scene() == kSceneTlmn; }) && GVariables::m_sCurrentTable == table;
    }
    PassLockLayer* openPrompt() const { return testsupport::openPrompt(test); }
    void typePassword(const std::string& password) { testsupport::enterPassword(test, password); }
};

}  // namespace

TEST_F(LobbyRoadTest, ZoneChoiceReconnectsToTheZoneAndATapJoinsAFreeTable)
{
    enterLobby(1);
    // One sign-in to each zone shows that the change of zone is a single disconnect and reconnect,
    // with no further attempts.
    EXPECT_EQ(signIns("lobby_tlmn"), 1u);
    EXPECT_EQ(signIns("tlmn_daigia"), 1u) << "the chosen zone, signed in after the reconnect";
    EXPECT_FALSE(GVariables::m_bSwitchZone);
    EXPECT_EQ(GVariables::m_sCurrentRoom, "cho1");
    ASSERT_TRUE(pumpUntil([this] { return lobby()->getRooms().size() == 2; }));
    EXPECT_EQ(lobby()->getRooms()[0]->userCount, 12);
    EXPECT_TRUE(boxes().empty()) << "the planned loss shows nothing";

    // Two rows, even tiles on top, columns one scaled tile and 10 apart.
    const auto& tiles = lobby()->tiles;
    const float k = tiles[0]->getScale();
    const platform::Extent2 w = tiles[0]->getTileSize();
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Integer division puts tiles 0 and 1 in column 0, 2 and 3 in column 1, and 4 in column 2.
        // With a scaled width of 200 the columns are 210 apart, so x is about 133.3, 343.3 and
        // 553.3.
        EXPECT_FLOAT_EQ(tiles[i]->getPosition().x, static_cast<float>(i / 2) * (k * w.width + 10) + k * w.width / 1.5f);
        // Each tile is compared with the first one of its row: even numbers with tile 0, odd ones
        // with tile 1.
        EXPECT_FLOAT_EQ(tiles[i]->getPosition().y, tiles[i % 2]->getPosition().y);
        EXPECT_EQ(tiles[i]->getRecord()->name, "ban" + std::to_string(i + 1));
    }
    EXPECT_GT(tiles[0]->getPosition().y, tiles[1]->getPosition().y + k * w.height) << "the upper row clear of the lower";
    // Five tiles need three columns. The inner width does not go below the 960 of the screen: a
    // scaled width of 200 gives 3 * 210 = 630, so 960 is used.
    EXPECT_FLOAT_EQ(lobby()->tablePane->getInnerContainerSize().width, std::max(3 * (k * w.width + 10), 960.0f));
    EXPECT_TRUE(tiles[1]->lockMark->isVisible());
    EXPECT_EQ(tiles[1]->playersLabel->getString(), "3/4");

    ASSERT_TRUE(test.tap(tiles[0]->touchButton));
    ASSERT_TRUE(waitSent("client_joinroom", 1));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban1"})) << "the name alone for a free table";
    EXPECT_TRUE(joinsTable("ban1"));
}

// The locked table takes two rounds: a wrong password must leave the player in the lobby with a
// fresh prompt, and the right one must join from that prompt.
TEST_F(LobbyRoadTest, LockedTableAsksForThePasswordAndAWrongOneIsRefusedWithTheServersText)
{
    enterLobby();
    ASSERT_TRUE(test.tap(lobby()->tiles[1]->touchButton));
    ASSERT_NE(openPrompt(), nullptr);
    test.frame();
    EXPECT_TRUE(sent("client_joinroom").empty()) << "nothing before the password";

    typePassword("99999");
    ASSERT_TRUE(pumpUntil([this] { return lastBox() != nullptr; }));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban2", "99999"}));
    EXPECT_EQ(lastBox()->getMessage(), "Sai mật khẩu bàn");
    ASSERT_NE(openPrompt(), nullptr) << "asked again";
    const auto& layers = lobby()->getChildren();
    // The position in the child list stands for the drawing order, as a later child lies over an
    // earlier one at the same depth.
    const auto at = [&](platform::ViewElement* e) { return std::find(layers.begin(), layers.end(), e) - layers.begin(); };
    EXPECT_GT(at(lastBox()), at(openPrompt())) << "the server's text over the prompt";
    EXPECT_EQ(scene(), kSceneLobby);

    // The box covers the prompt, so it is closed before the next password is typed.
    ASSERT_TRUE(tapOk(lastBox()));
    typePassword("12345");
    EXPECT_TRUE(joinsTable("ban2"));
    EXPECT_EQ(GVariables::m_sPassJoinRoom, "12345");
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban2", "12345"}));
}

// The table is the server's choice. The client then joins it with an ordinary request that names
// it, which is what the last check looks at.
TEST_F(LobbyRoadTest, QuickPlayJoinsTheTableTheServerPicks)
{
    enterLobby();
    lobby()->onChoiNgayPress();
    EXPECT_TRUE(lobby()->loading->isVisible());
    ASSERT_TRUE(joinsTable("ban3"));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban3"}));
}

TEST_F(LobbyRoadTest, InvitationBoxReplacesTheLastAndItsOkJoins)
{
    enterLobby();
    // Two invitations in a row, because the lobby must never pile up boxes: the second has to take
    // the place of the first.
    session().sendRequest("test_invite");
    session().sendRequest("test_invite");
    ASSERT_TRUE(pumpUntil([this] { return sent("test_invite").size() == 2 && lobby()->inviteTable; }));
    // Waits until a single box is left and it is the invitation, since the first box may still be
    // on its way out when the second appears.
    ASSERT_TRUE(pumpUntil([this] {
        size_t invites = 0;
        for (auto* box : boxes())
            invites += box->getTag() == 99;
        return invites == 1 && boxes().size() == 1 && peer.requests().size() > 0;
    }));
    test.frame();
    std::vector<AlertPopup*> open = boxes();
    ASSERT_EQ(open.size(), 1u) << "the second invitation replaced the first";
    AlertPopup* box = open[0];
    EXPECT_EQ(box->getTag(), 99);
    EXPECT_EQ(box->getZOrder(), 9);
    EXPECT_EQ(box->getKind(), 1);
    // The limit of 15 counts bytes, not letters. In this name ễ and ị take three bytes each, so
    // the 15th byte is the space after "Nguyễn Thị" and the rest is lost. The cut must not leave
    // part of a letter.
    const std::string name = platform::Utf8::cut("Nguyễn Thị Minh Khai", 15);
    EXPECT_LE(name.size(), 15u);
    EXPECT_EQ(box->getMessage(), name + " muốn mời bạn vào Bàn 4\nSố tiền: 2.500.000 Chip\nCược: 5.000 Chip\nThời gian: 20 giây");
    ASSERT_TRUE(tapOk(box));
    EXPECT_TRUE(joinsTable("ban4"));
}

namespace {

// Makes a list the scenario does not offer, for length and bet tests. Only name, bet and seats are
// filled.
SFSLobbyInfoData* tableList(size_t count, int32_t bet = 1000)
{
    SFSLobbyInfoData* list = SFSLobbyInfoData::create();
    // Names count from 1, so the record at index 299 is "ban300".
    for (size_t i = 1; i <= count; ++i) {
        SFSTableData* t = SFSTableData::create();
        t->name = "ban" + std::to_string(i);
        t->bet = bet;
        t->maxPlayers = 4;
        list->tables.pushBack(t);
    }
    return list;
}

// The rows an element's visible pictures and buttons cover, in design space.
void drawnRows(const platform::ViewElement* e, float& low, float& high)
{
    // Leaves out the whole branch, children included, because a hidden parent hides them too.
    if (!e->isVisible() || e->getOpacity() == 0)
        return;
    // Only these two kinds count as drawn. A plain container can be larger than anything seen in
    // it and would stretch the range.
    if (dynamic_cast<const platform::Picture*>(e) || dynamic_cast<const platform::PushButton*>(e)) {
        const platform::Rect2 box = e->getWorldBoundingBox();
        // An empty box draws nothing but would still pull the limits towards its position. The
        // limits only ever widen, so the caller has to start with low at the top and high at the
        // bottom.
        if (box.size.width > 0 && box.size.height > 0) {
            low = std::min(low, box.minY());
            high = std::max(high, box.maxY());
        }
    }
    for (const platform::ViewElement* child : e->getChildren())
        drawnRows(child, low, high);
}

bool overlap(const platform::Rect2& a, const platform::Rect2& b)
{
    // Strict comparisons: boxes that merely touch at an edge do not overlap.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

// A long list must not cost a tile per table up front. Tiles are made while the player scrolls,
// and this test goes to the far end and back to show that none is missed.
TEST_F(LobbyRoadTest, TheGridScrollsByDragAndMakesItsTilesAsTheyComeIntoView)
{
    enterLobby();
    NoticeBoard::instance().post("client_lobbyHandler", tableList(300));
    test.frame();
    auto& tiles = lobby()->tiles;
    const size_t firstMade = tiles.size();
    EXPECT_LT(firstMade, 40u) << "a list of 300 makes only the tiles in view";
    EXPECT_GE(firstMade, 10u);
    // The last tile made shows the record at the same index, so tiles are made from the front of
    // the list without gaps.
    EXPECT_EQ(tiles.back()->getRecord(), lobby()->tableData[firstMade - 1]);

    const float start = lobby()->tablePane->getScrollOffset().x;
    // The finger moves 600 to the left, and more than 500 of it must reach the pane; the rest is
    // left for the distance before a drag is recognised.
    test.drag({800, 330}, {200, 330}, 8);  // across the tiles
    test.frame();
    EXPECT_LT(lobby()->tablePane->getScrollOffset().x, start - 500) << "the pane follows the finger";
    EXPECT_GT(tiles.size(), firstMade) << "the columns dragged into view got their tiles";
    EXPECT_EQ(scene(), kSceneLobby) << "a drag over a tile joins nothing";
    EXPECT_TRUE(sent("client_joinroom").empty());

    // The offset at the far end is negative: the screen width less the inner width. With a scaled
    // tile width of 200, 300 tables make 150 columns of 210, that is 31500, and the end lies at
    // -30540.
    const float end = 960 - lobby()->tablePane->getInnerContainerSize().width;
    // The number of drags is limited, so a pane that stops moving fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 60 && lobby()->tablePane->getScrollOffset().x > end + 0.5f; ++i) {
        test.drag({900, 330}, {100, 330}, 4);
        test.frame();
    }
    EXPECT_NEAR(lobby()->tablePane->getScrollOffset().x, end, 0.5f);
    // Exactly one tile per table after the whole way, so scrolling makes no doubles.
    ASSERT_EQ(tiles.size(), 300u);
    EXPECT_EQ(tiles[299]->getRecord()->name, "ban300");
    EXPECT_TRUE(tiles[299]->isVisible());
    test.drag({200, 330}, {800, 330}, 8);  // and back
    test.frame();
    EXPECT_GT(lobby()->tablePane->getScrollOffset().x, end + 500);
}

TEST_F(LobbyRoadTest, BothRowsSitClearOfTheBarsAndNeitherLabelIsCut)
{
    enterLobby();
    // The second bet is the largest value of a 32-bit signed integer. Its ten digits with
    // separators make the widest label a tile can be asked to show.
    const int32_t bets[] = {10000, 2147483647};
    for (const int32_t bet : bets) {
        SCOPED_TRACE(bet);
        NoticeBoard::instance().post("client_lobbyHandler", tableList(12, bet));
        test.frame();
        // Low starts at the screen height and high at 0, so the first drawn element replaces both.
        float bottomLow = 640, bottomHigh = 0, topLow = 640, topHigh = 0;
        drawnRows(lobby()->getBottomBar(), bottomLow, bottomHigh);
        drawnRows(lobby()->getTopBar(), topLow, topHigh);
        ASSERT_LT(bottomHigh, topLow);
        for (TableLobby* tile : lobby()->tiles) {
            SCOPED_TRACE(tile->getRecord()->name);
            const float k = tile->getScale();
            const float bottom = tile->getWorldBoundingBox().minY();
            // The top is worked out from the tile's own size and scale, because the bounding box
            // is only used for the lower edge here.
            const float top = bottom + k * tile->getTileSize().height;
            EXPECT_GE(bottom, bottomHigh) << "clear of the bottom bar";
            EXPECT_LE(top, topLow) << "clear of the title band";
            EXPECT_EQ(tile->betLabel->getString(), Utils::AddCommas(bet)) << "the whole bet";
            // The drawn width is the content width times the horizontal scale. A long text may
            // thus be squeezed to fit the plate, but the string check above forbids shortening it.
            const float plateWidth = tile->plate->getContentSize().width * tile->plate->getScaleX();
            EXPECT_LE(tile->betLabel->getContentSize().width * tile->betLabel->getScaleX(), plateWidth);
            EXPECT_LE(tile->nameLabel->getContentSize().width * tile->nameLabel->getScaleX(), plateWidth);
            EXPECT_FALSE(overlap(tile->nameLabel->getWorldBoundingBox(), tile->betLabel->getWorldBoundingBox()));
        }
    }
}

TEST_F(LobbyRoadTest, ARoomChangeClearsTheTilesUntilTheNewListArrives)
{
    enterLobby();
    ASSERT_TRUE(pumpUntil([this] { return lobby()->getRooms().size() == 2; }));
    auto* bar = dynamic_cast<ButtonBarTop*>(lobby()->getTopBar());
    ASSERT_NE(bar, nullptr);
    Combobox* rooms = bar->getRoomBox();
    ASSERT_TRUE(test.tap(rooms->getBoxButton())) << "the box itself opens the list";
    ASSERT_TRUE(rooms->isListShown());
    // Items count from 0, so item 1 is the second room.
    ASSERT_TRUE(test.tap(rooms->getItem(1)->getTouchButton()));  // "Phòng 2: 0 người chơi"
    ASSERT_TRUE(pumpUntil([] { return GVariables::m_sCurrentRoom == "cho2"; }));
    test.frame();
    // The old records must go as soon as the room changes. Otherwise a tap could ask for a table
    // of the room just left.
    EXPECT_TRUE(lobby()->tableData.empty());
    for (TableLobby* tile : lobby()->tiles)
        EXPECT_FALSE(tile->isVisible()) << "room 1's tables are gone";
    EXPECT_EQ(scene(), kSceneLobby);

    lobby()->onRefreshPress();  // the server's list for the new room
    ASSERT_TRUE(pumpUntil([this] { return lobby()->tableData.size() == 3; }));
    test.frame();
    EXPECT_TRUE(lobby()->tiles[0]->isVisible());
    // The new room has three tables, which fill tiles 0 to 2. Tile 3 is kept from the longer list
    // and has to stay hidden.
    EXPECT_FALSE(lobby()->tiles[3]->isVisible());
}

TEST_F(LobbyRoadTest, AnInvitationWithALongTableNameKeepsEveryLine)
{
    enterLobby();
    // The first three bytes of a table name are dropped and the rest is shown, cut if too long:
    // "ban7" gives "7". In the last case those bytes are b and two of the three bytes of ạ; the
    // single byte left over is not a character and must vanish, leaving "12". The literal is split
    // because \xA1 would otherwise take the digits after it into the escape.
    const struct { const char* why; std::string table; std::string shown; } cases[] = {
        {"a short number", "ban7", "7"},
        {"a long name of three-byte characters", "ban" + [] { std::string t; for (int i = 0; i < 500; ++i) t += "ạ"; return t; }(),
         "ạạạạạạạạ"},
        {"a character split by the prefix", "b\xE1\xBA\xA1" "12", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InviteData* invite = InviteData::create();
        invite->inviter->name = "Lan";
        invite->inviter->money = 2500000;
        invite->table->name = c.table;
        invite->table->bet = 5000;
        invite->table->turnSeconds = 20;
        // The notice is handled within the post, so the new box can be read without a frame in
        // between.
        platform::NoticeBoard::instance().post("client_inviteRS", invite);
        AlertPopup* box = lastBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getMessage(), "Lan muốn mời bạn vào Bàn " + c.shown +
                                         "\nSố tiền: 2.500.000 Chip\nCược: 5.000 Chip\nThời gian: 20 giây");
        // Cleaning the text must change nothing, which holds only if it is valid UTF-8 throughout.
        EXPECT_EQ(platform::Utf8::sanitize(box->getMessage()), box->getMessage()) << "no character cut in half";
    }
}

TEST_F(LobbyRoadTest, ReconnectOfferJoinsItsTableOnOk)
{
    enterLobby();
    session().sendRequest("test_reconnect");
    ASSERT_TRUE(pumpUntil([this] { return lastBox() != nullptr; }));
    AlertPopup* box = lastBox();
    EXPECT_EQ(box->getTag(), 98);
    EXPECT_EQ(box->getKind(), 3);
    EXPECT_EQ(box->getMessage(), "Bạn đang chơi dở ván, vào lại bàn?");
    // The lobby has to hold on to the offer itself, because the player may answer much later than
    // the message arrives.
    ASSERT_TRUE(lobby()->reconnectRecord);
    // The record outlives the frame it came in.
    test.frame();
    test.frame();
    ASSERT_TRUE(tapOk(box));
    EXPECT_TRUE(joinsTable("ban5"));
}

TEST_F(LobbyRoadTest, RankingAndHistoryPopups)
{
    enterLobby();
    lobby()->onRankPress();
    ASSERT_TRUE(pumpUntil([this] { return test.findByType<RankLayer>() != nullptr; }));
    EXPECT_FALSE(lobby()->loading->isVisible());
    RankLayer* rank = test.findByType<RankLayer>();
    EXPECT_TRUE(rank->richList->isVisible());
    EXPECT_FALSE(rank->levelList->isVisible());
    std::vector<ItemRank*> rows;
    // The container may hold other children as well, so the rows are picked out by type.
    for (auto* child : rank->richList->getInnerContainer()->getChildren())
        if (auto* row = dynamic_cast<ItemRank*>(child))
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    // The y axis points up, so the row with the larger y is the first on screen. The order of the
    // children is not relied on.
    ItemRank* top = rows[0]->getPosition().y > rows[1]->getPosition().y ? rows[0] : rows[1];
    EXPECT_EQ(top->placeText->getString(), "1");
    EXPECT_EQ(top->moneyText->getString(), "1.234.567");

    lobby()->onHistoryPress();
    ASSERT_TRUE(pumpUntil([this] { return test.findByType<HistoryLayer>() != nullptr; }));
    EXPECT_FALSE(lobby()->loading->isVisible());
    EXPECT_NE(test.findByText("Thắng 5.000"), nullptr);
    EXPECT_NE(test.findByText("Thua 1.000"), nullptr);
}

TEST_F(LobbyRoadTest, RefreshedShorterListHidesTheTilesItNoLongerHas)
{
    enterLobby();
    // Kept so that the tile can be checked and tapped after the list has shrunk from five tables
    // to three.
    TableLobby* gone = lobby()->tiles[4];
    lobby()->onRefreshPress();
    EXPECT_TRUE(lobby()->loading->isVisible()) << "until the server's list";
    ASSERT_TRUE(pumpUntil([this] { return lobby()->tableData.size() == 3; }));
    EXPECT_FALSE(lobby()->loading->isVisible());
    EXPECT_EQ(lobby()->tiles.size(), 5u) << "tiles are kept for a longer list later";
    EXPECT_EQ(lobby()->tiles[0]->betLabel->getString(), "2.000") << "the same tiles, refilled";
    EXPECT_TRUE(lobby()->tiles[0]->jackpotMark->isVisible());
    EXPECT_FALSE(lobby()->tiles[1]->lockMark->isVisible());
    EXPECT_FALSE(lobby()->tiles[3]->isVisible());
    EXPECT_FALSE(gone->isVisible());
    // Hiding must also switch off the touch area, or a tap on an empty spot would ask for a table
    // that no longer exists.
    EXPECT_FALSE(test.tap(gone->touchButton)) << "a hidden tile takes no tap";
    test.frame();
    EXPECT_TRUE(sent("client_joinroom").empty());
    const float w = lobby()->tiles[0]->getTileSize().width * lobby()->tiles[0]->getScale();
    // Three tables need two columns. With a scaled width of 200 that is 420, so the minimum of 960
    // applies, and the pane must not stay as wide as it was for five.
    EXPECT_FLOAT_EQ(lobby()->tablePane->getInnerContainerSize().width, std::max(2 * (w + 10), 960.0f));
}

TEST_F(LobbyRoadTest, KickAndLostLinkAreShownAndTheLossLeadsToSignIn)
{
    enterLobby();
    NoticeBoard::instance().post("EVENT_KICK", ErrorData::create("Bạn đã bị mời ra khỏi bàn"));
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->getMessage(), "Bạn đã bị mời ra khỏi bàn");
    // The first box is closed so that the wait below can only end on the box for the lost link.
    ASSERT_TRUE(tapOk(lastBox()));

    session().sendRequest("test_drop");
    ASSERT_TRUE(pumpUntil([this] { return lastBox() != nullptr; }));
    EXPECT_EQ(lastBox()->getKind(), 15);
    EXPECT_EQ(lastBox()->getMessage(), "Bạn bị mất kết nối!");
    // Still the one sign-in from entering the lobby: an unplanned loss is told to the player and
    // must not be repaired behind the scenes, unlike the planned one of a zone change.
    EXPECT_EQ(signIns("tlmn_daigia"), 1u) << "no silent reconnect";
    ASSERT_TRUE(tapOk(lastBox()));
    EXPECT_EQ(scene(), kSceneLogin);
}

TEST_F(LobbyRoadTest, ZoneSignInErrorShowsNoLostLinkBoxAndReturnsToTheZones)
{
    // Renamed before the zone chooser is opened. The lobby zone itself still accepts the sign-in,
    // so only the change to this zone fails.
    GVariables::m_vGameServerData->at(0)->zones.at(1)->zone = "tlmn_closed";  // the peer refuses it
    signInToLobbyZone();
    // The entry helper cannot be used here, because it waits for a table list that a refused zone
    // never sends.
    ASSERT_TRUE(test.tap(test.findByType<OVChooseZoneScene>()->zoneButtons[1]));
    ASSERT_TRUE(pumpUntil([this] { return lastBox() != nullptr; }));
    EXPECT_EQ(lastBox()->getKind(), 11);
    EXPECT_TRUE(lobby()->loginErrorShown);
    // Some frames are run on purpose, since the disconnect follows the error and a second box
    // would only appear then.
    for (int i = 0; i < 20; ++i)
        test.frame();
    EXPECT_EQ(boxes().size(), 1u) << "the disconnect that follows shows no second box";
    ASSERT_TRUE(tapOk(lastBox()));
    EXPECT_EQ(scene(), kSceneChooseZone);
    EXPECT_FALSE(GVariables::m_bBackFromLobby) << "the zone chooser connects afresh";
}

TEST_F(LobbyRoadTest, BackFromATableRejoinsTheLobbyRoomAndAsksForTheOwnRecord)
{
    enterLobby();
    ASSERT_TRUE(test.tap(lobby()->tiles[0]->touchButton));
    ASSERT_TRUE(joinsTable("ban1"));
    GVariables::m_bBackRoom = true;  // what a table sets on its way out
    // Joining "ban1" was already sent with the same command, so only a count above this one proves
    // the request for the lobby room.
    const size_t joins = sent("client_joinroom").size();
    enter(kSceneLobby);
    EXPECT_FALSE(GVariables::m_bBackRoom);
    ASSERT_TRUE(waitSent("client_joinroom", joins + 1));
    // The lobby room is joined by its name alone, like a free table.
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"cho1"}));
    ASSERT_TRUE(waitSent("info_player"));
    // The setup leaves the money at 0, so this value can only come from the answer to the request
    // just seen.
    ASSERT_TRUE(pumpUntil([] { return GVariables::selfInfo->money == 180000; })) << "the own record is copied";
    EXPECT_EQ(GVariables::selfInfo->level, 4);

    // The server sends the room list once per zone sign-in: the new lobby's box still names the room.
    auto* bar = dynamic_cast<ButtonBarTop*>(lobby()->getTopBar());
    ASSERT_NE(bar, nullptr);
    // This lobby is a new object and gets no list of its own, so the rooms must have been kept
    // outside the one that was left.
    EXPECT_EQ(bar->getRoomBox()->getItemCount(), 2u);
    EXPECT_EQ(bar->getRoomBox()->getBoxText(), "Phòng 1: 12 người chơi");
}
