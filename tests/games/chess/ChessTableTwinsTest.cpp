/*
 * Plays server messages and player choices into a complete chess table and checks the behaviour in
 * which the Cờ tướng and Cờ úp boards part ways. A test joins a room or starts a game, delivers
 * events by name, advances the host's clock so that effects and toasts can run, then reads the
 * cells, sprites, tallies, labels and outgoing requests. A choice in the control layer sends a
 * request, and the board changes on the server's answer, so asking and answering are separate
 * steps here. Zone, local user and table name are globals, which the tests set before the message
 * that reads them.
 */
#include <gtest/gtest.h>

#include "games/chess/CT_ShowEff.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ItemPieceEat.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "platform/view/Picture.h"
#include "platform/view/TextWidget.h"
#include "tests/games/chess/ChessTableTesting.h"

using namespace chess_table;

// What only one of the two tables does.

using CoTuongTable = TableFixture<CoTuongBoard>;
using CoUpTable = TableFixture<CoUpBoard>;

// Covers one capture and its return from request to answer. Tally item 2 is the horse, so dark
// horse 611 takes it from x0 to x1 and the take-back returns it to x0.
TEST_F(CoTuongTable, ATakeBackPutsTheCapturedPieceBackAndLowersItsTally)
{
    startGame();
    // The light cannon takes the dark horse on (1, 9) over the dark cannon on (1, 7).
    deliver("MOVE", moveEcho<CoTuongBoard>(512, 1, 9, 295, 611, true));
    // After 0.2 seconds the capture has been applied, yet the check effect is still on the table
    // to be examined.
    host.advance(0.2);
    EXPECT_TRUE(piece(611)->eaten);
    EXPECT_EQ(table->bottomTally()->getItem(2)->getTxtItemPiece()->getString(), "x1");
    ASSERT_NE(table->checkEffect(), nullptr);
    EXPECT_EQ(table->checkEffect()->getChildrenCount(), 1u);
    // Centred on the board as drawn, whatever its scale.
    const auto* boardPicture = table->boardPicture();
    // The content size is unscaled, so half of the drawn width is width times scale divided by
    // two, added to the picture's left edge.
    EXPECT_FLOAT_EQ(table->checkEffect()->getPosition().x,
                    boardPicture->getPosition().x + boardPicture->getContentSize().width * boardPicture->getScaleX() / 2);

    table->onSelectedItemLayerIdx(3);
    // Item 3 sends a single request. The pieces go back on the C_UNDO answer, which names the
    // mover 512 and the captured 611.
    ASSERT_EQ(requests("UNDO").size(), 1u);
    deliver("C_UNDO", undoAnswer(true, 512, 611));
    host.advance(0.3);
    EXPECT_EQ(cellOf(512), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(cellOf(611), (std::pair<int, int>{1, 9}));
    // The sprite is checked as well as the cell, because a piece could be back in the board data
    // and still be drawn elsewhere.
    EXPECT_EQ(piece(611)->sprite->getPosition().y, 588.0f);
    EXPECT_EQ(table->bottomTally()->getItem(2)->getTxtItemPiece()->getString(), "x0");
    EXPECT_TRUE(table->myTurn());
    chess_testing::expectInvariants(table->board());

    // Nothing more to take back: only the turn passes.
    const auto before = chess_testing::stateOf(table->board());
    // The same answer arrives a second time. It has no move left to reverse, so the snapshots must
    // compare equal while the turn goes from the owner to the opponent.
    deliver("C_UNDO", undoAnswer(true, 512, 611));
    EXPECT_EQ(chess_testing::stateOf(table->board()), before);
    EXPECT_FALSE(table->myTurn());
}

// Soldiers bound at the start are drawn at opacity 122 and freed ones at 255. The binding is a
// state of the board that a chariot capture by the opponent lifts, and undoing that same capture
// must restore it.
TEST_F(CoTuongTable, VipEdgeSoldiersStayBoundUntilTheOpponentTakesAChariotAndAreBoundAgainOnItsTakeBack)
{
    // The zone is set before the game starts, since the soldiers must already be dimmed when the
    // first move arrives.
    GVariables::m_iCurrentZone = 2;
    startGame(kOwner, kOther);
    EXPECT_EQ(piece(702)->sprite->getOpacity(), 122);
    EXPECT_EQ(piece(701)->sprite->getOpacity(), 122);
    EXPECT_EQ(cellOf(701), (std::pair<int, int>{0, 5}));
    // The dark chariot on (0, 9) runs down the file and takes the light one on (0, 0).
    deliver("MOVE", moveEcho<CoTuongBoard>(401, 1, 9, 295));  // off the file first: the horse is in the way otherwise
    deliver("MOVE", moveEcho<CoTuongBoard>(612, 2, 2, 295));
    // Writing -1 empties the cell by hand, without a move message.
    table->board().getCell(0, 9)->pieceId = -1;
    deliver("MOVE", moveEcho<CoTuongBoard>(481, 8, 8, 295));
    // Light soldier 702 takes dark soldier 701 on (0, 5). It is a capture by the owner, so the
    // binding must survive it.
    deliver("MOVE", moveEcho<CoTuongBoard>(702, 0, 5, 295, 701));
    EXPECT_FALSE(table->board().soldiersFree()) << "the owner taking a soldier frees nothing";
    // Dark chariot 481 comes down from (8, 8) and takes light chariot 482 on (8, 0). This capture
    // by the opponent is the one that frees the soldiers.
    deliver("MOVE", moveEcho<CoTuongBoard>(481, 8, 0, 295, 482));
    EXPECT_TRUE(table->board().soldiersFree());
    EXPECT_EQ(piece(782)->sprite->getOpacity(), 255);

    table->onSelectedItemLayerIdx(3);  // not the owner's move: it may not ask
    EXPECT_TRUE(requests("UNDO").empty());
    // Here the request comes from the other side: an UNDO message with an empty payload, followed
    // by the answer naming 481 and 482.
    deliver("UNDO", {});
    deliver("C_UNDO", undoAnswer(true, 481, 482));
    EXPECT_FALSE(table->board().soldiersFree());
    EXPECT_EQ(cellOf(482), (std::pair<int, int>{8, 0}));
}

// The back key must not leave by itself. Closing the popup keeps the player at the table, and only
// its OK button sets the flag and switches the scene.
TEST_F(CoTuongTable, TheBackKeyAsksBeforeLeavingAndConfirmingGoesToTheLobby)
{
    startGame();
    host.pressBack();
    auto* box = host.findByType<CT_AlertPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(shows("Bạn có chắc muốn thoát khỏi bàn chơi"));
    ASSERT_TRUE(tapButton(box->getCloseButton()));
    EXPECT_FALSE(GVariables::m_bBackRoom) << "closing only closes";
    host.pressBack();
    // The popup is looked up again after the second press, so the test does not depend on the
    // first pointer outliving its close.
    box = host.findByType<CT_AlertPopup>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(tapButton(box->getOkButton()));
    EXPECT_TRUE(GVariables::m_bBackRoom);
    EXPECT_EQ(Singleton<SceneManager>::getInstance()->m_iCurrentScene, kSceneLobby);
}

// On this board an id can belong to two pieces at once, a revealed one and a face-down one that
// started under that id. The lookup therefore takes a second argument that chooses the open or the
// closed piece.
TEST_F(CoUpTable, OnlyTheGeneralsStartFaceUpAndAFirstMoveRevealsThePiece)
{
    startGame();
    // Walking by slot reaches the 32 pieces without relying on ids being unique.
    for (int s = 0; s < 32; ++s) {
        auto* p = table->board().pieceAtSlot(s);
        SCOPED_TRACE(p->id);
        const bool general = p->id == 141 || p->id == 142;
        EXPECT_EQ(p->open, general);
        EXPECT_EQ(p->sprite->getImageName(), general ? ChessConst::pictureOf(p->id) : "co/piece_up.png");
    }
    // The face-down piece on (1, 2) moves as a cannon and turns up as a horse; it takes
    // the face-down piece on (1, 9) although the echo has no capture tail.
    deliver("MOVE", moveEcho<CoUpBoard>(512, 1, 9, 295, 0, false, false, 672));
    host.advance(0.2);
    auto* revealed = table->board().getPieceById(672, true);
    ASSERT_NE(revealed, nullptr);
    EXPECT_EQ(cellOf(672), (std::pair<int, int>{1, 9}));
    // The type follows the revealed id, 672 giving 600, and no longer the id 512 that the piece
    // moved under.
    EXPECT_EQ(revealed->type, 600);
    EXPECT_EQ(revealed->sprite->getImageName(), "light_horse.png");
    EXPECT_EQ(table->board().getCell(1, 9)->pieceId, 672);
    EXPECT_EQ(table->selectedPiece(), revealed) << "the mover itself, not the first piece with its old id";
    auto* taken = table->board().getPieceById(611);
    EXPECT_TRUE(taken->eaten);
    EXPECT_EQ(table->bottomTally()->getItem(2)->getTxtItemPiece()->getString(), "x0") << "no id came: nothing counted";

    // Taking back a reveal leaves the board as it is; only the turn changes.
    table->onSelectedItemLayerIdx(3);
    const auto before = chess_testing::stateOf(table->board());
    // The answer carries no captured id. Piece 672 stays open on its new cell and 611 stays taken,
    // but the turn returns to the owner.
    deliver("C_UNDO", undoAnswer(true, 672));
    EXPECT_EQ(chess_testing::stateOf(table->board()), before);
    EXPECT_TRUE(table->myTurn());
}

// A face-down piece has a place id on the board and a true id that the server tells on capture.
// The tally must use the true id, while the take-back must restore the place id and the closed
// picture.
TEST_F(CoUpTable, AFaceDownPieceTakenAndGivenBackReturnsFaceDownAndTheTallyCountsTrueIds)
{
    startGame();
    // The face-up general steps forward and takes nothing; then takes a face-down piece put in its way.
    deliver("MOVE", moveEcho<CoUpBoard>(142, 4, 1, 295));
    deliver("MOVE", moveEcho<CoUpBoard>(231, 4, 8, 290, 0, false, false, 0));  // the opponent's advisor, still down
    auto* general = table->board().getPieceById(142, true);
    ASSERT_NE(general, nullptr);
    // A face-down dark chariot placed next to the general, as a long game might leave it.
    auto* chariot = table->board().getPieceById(401, false);
    // Moving a piece by hand takes three writes: empty the old cell, point the piece at its new
    // display, and put its id in the new cell. If one were left out, cell and piece would disagree
    // and the invariants checked at the end would fail.
    table->board().getCell(0, 9)->pieceId = -1;
    chariot->display = table->board().getDisplay(4, 2);
    table->board().getCell(4, 2)->pieceId = 401;
    deliver("MOVE", moveEcho<CoUpBoard>(142, 4, 2, 280, 321));  // its true identity: an elephant
    host.advance(0.2);
    EXPECT_TRUE(chariot->eaten);
    // Item 4 is the elephant, so the capture is counted under the true id 321 and not as a
    // chariot, which the cell's 401 would suggest.
    EXPECT_EQ(table->bottomTally()->getItem(4)->getTxtItemPiece()->getString(), "x1");

    table->onSelectedItemLayerIdx(3);
    deliver("C_UNDO", undoAnswer(true, 142, 321));
    host.advance(0.3);
    EXPECT_FALSE(chariot->eaten);
    EXPECT_FALSE(chariot->open) << "it comes back face down";
    EXPECT_EQ(chariot->sprite->getImageName(), "co/piece_up.png");
    EXPECT_EQ(cellOf(142), (std::pair<int, int>{4, 1}));
    // The answer named 321, but the cell must hold 401 again, the id under which the piece is
    // still unknown to the players.
    EXPECT_EQ(table->board().getCell(4, 2)->pieceId, 401);
    EXPECT_EQ(table->bottomTally()->getItem(4)->getTxtItemPiece()->getString(), "x0");
    chess_testing::expectInvariants(table->board());
}

// Ids from the FINISH list are handed out per colour to the pieces that are still closed.
TEST_F(CoUpTable, TheEndRevealsWhatIsStillFaceDownInBoardOrderPerColour)
{
    startGame();
    // The list mixes valid ids with 1.5, "a" and 999, which must be skipped without using up a
    // face-down piece. Otherwise 482 would not land on the second light one, at x 5.
    deliver("FINISH", finish<CoUpBoard>("Lan", 1900, "Minh", -2000, false, R"([321,402,1.5,"a",999,482])"));
    // Dark 321 goes to the first face-down dark piece (231 on (3, 9)); the light ids to 232 then 252.
    auto* first = table->board().pieceAtSlot(table->board().slotOf(table->board().getPieceById(321, true)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cellOf(321), (std::pair<int, int>{3, 9}));
    EXPECT_EQ(first->sprite->getImageName(), "dark_elephant.png");
    EXPECT_EQ(table->board().getPieceById(402, true)->display->location.x, 3);
    EXPECT_EQ(table->board().getPieceById(482, true)->display->location.x, 5);
    EXPECT_DOUBLE_EQ(GVariables::selfInfo->money, 100000) << "this table leaves the own profile as it is";
}

// The same key press that opens a popup on the other table must leave this one without any
// question.
TEST_F(CoUpTable, TheBackKeyDoesNothingHere)
{
    startGame();
    host.pressBack();
    EXPECT_EQ(host.findByType<CT_AlertPopup>(), nullptr);
}

// One table runs through the cases in turn, so a case has to leave it ready for the next. Item 1
// invites, 2 opens the settings and 5 resigns.
TEST_F(CoTuongTable, ControlItemsRefuseWhatTheSeatOrTheZoneDoesNotAllow)
{
    const struct {
        const char* why;
        int zone;
        int32_t local;
        bool playing;
        int item;
        const char* toast;     // "" when a request goes instead
        const char* request;   // "" when none
    } cases[] = {
        {"resign before the start", 1, kOwner, false, 5, "Bạn không thể xin thua khi ván chơi chưa bắt đầu", ""},
        {"invite in a tournament", 3, kOwner, false, 1, "Đang trong giải đấu, bạn không thể mời chơi.", ""},
        {"invite by a guest", 1, kOther, false, 1, "Bạn không là chủ phòng.", ""},
        {"invite by the owner", 1, kOwner, false, 1, "", "client_listWaitingHandler"},
        {"settings for beginners, even in a game", 0, kOwner, true, 2, "Không thể cài đặt ở phòng tập sự", ""},
        {"settings in a tournament", 3, kOwner, false, 2, "Đang trong giải đấu, bạn không thể cài đặt.", ""},
        {"settings by a guest", 2, kOther, false, 2, "Bạn không là chủ phòng.", ""},
        {"settings by an onlooker", 1, kWatcher, false, 2, "Bạn không là chủ phòng.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iCurrentZone = c.zone;
        GVariables::m_iSfsId = c.local;
        // Joining comes after the zone and the local id are set, so that the table takes up the
        // seat and zone of this case.
        deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
        if (c.playing)
            deliver("START", intOf(kOwner));
        // Requests sent while joining or starting are dropped, so the count below belongs to the
        // chosen item.
        sent.clear();
        table->onSelectedItemLayerIdx(c.item);
        if (*c.toast) {
            EXPECT_TRUE(shows(c.toast));
        }
        EXPECT_EQ(requests(c.request).size(), *c.request ? 1u : 0u);
        host.advance(4.0);  // the toast goes, box and text
        EXPECT_FALSE(*c.toast && host.findByText(c.toast));
        if (c.playing) {
            // A game that was started is also finished and given 11 seconds to wind up, or the
            // next case would begin in the middle of it.
            deliver("FINISH", finish<CoTuongBoard>("Lan", 1, "Minh", -1));
            host.advance(11.0);
        }
    }
}

// A name is cut to at most 12 bytes of UTF-8 and never inside a character. Tag 102 marks the
// speech bubble on a player's panel.
TEST_F(CoTuongTable, ChatLinesAreCutOnWholeCharactersAndSomeNamesGetNoBubble)
{
    startGame();
    // Chat is posted straight to the notice board as a message object, unlike the payloads that go
    // through deliver.
    auto chat = [](const std::string& name, int32_t sender, const std::string& text) {
        PublicMsgData* msg = PublicMsgData::create();
        msg->userName = name;
        msg->senderId = sender;
        msg->message = text;
        platform::NoticeBoard::instance().post("EVENT_NETWORK_GET_MSR", msg);
    };
    chat("Nguyễn Văn Minh", kOther, "chào");  // 12 bytes end right after "ă"
    // The first ten bytes end after "Nh" and "ấ" needs three more, which would make 13, so it is
    // dropped whole and "Thống Nh" remains.
    chat("Thống Nhất", kOwner, "xin chào");
    chat("Lê Thị Ánh Ngọc", 99, "hi");
    ASSERT_EQ(table->chatLines().size(), 3u);
    EXPECT_EQ(table->chatLines()[0], "[Nguyễn Vă]:chào");
    EXPECT_EQ(table->chatLines()[1], "[Thống Nh]:xin chào");
    EXPECT_EQ(table->chatLines()[2], "[Lê Thị Á]:hi");
    EXPECT_NE(table->otherPanel()->getChildByTag(102), nullptr);
    EXPECT_EQ(table->ownerPanel()->getChildByTag(102), nullptr) << "\"Thống\" in the name: no bubble";
    // A second line from the same player must replace the bubble, not add another beside it, hence
    // the count of one after a frame.
    chat("Minh", kOther, "lần hai");
    host.frame();
    int bubbles = 0;
    for (auto* child : table->otherPanel()->getChildren())
        bubbles += child->getTag() == 102 ? 1 : 0;
    EXPECT_EQ(bubbles, 1);
    host.advance(3.7);
    EXPECT_EQ(table->otherPanel()->getChildByTag(102), nullptr);
}

// The labels are built from globals and from the two times in the join message, which are in
// seconds.
TEST_F(CoTuongTable, TheControlLinesShowTheTableAndItsTimes)
{
    const struct {
        int zone;
        // The second byte gives the room and the text from the fourth byte on gives the table:
        // "ct_5Bàn vui" yields "t" and "5Bàn vui". In "abẵ" the fourth byte lies inside the
        // three-byte "ẵ", so the table part must stay empty instead of starting with half a
        // character.
        const char* table;
        // A move time of 30 has its own form, "00:30s". The others are shown in whole minutes, so
        // 45 gives 0:00 and 90 gives 1:00.
        int32_t total, move;
        const char* info;
        const char* time;
    } cases[] = {
        {1, "ct_5Bàn vui", 300, 30, "Đại gia - Phòng: t - Bàn: 5Bàn vui", "5:00 - 00:30s"},
        {0, "", 600, 60, "Tập sự - Phòng:  - Bàn: ", "10:00 - 1:00"},
        {4, "a", 600, 45, " - Phòng:  - Bàn: ", "10:00 - 0:00"},
        {2, "abc", 900, 90, "Vip - Phòng: b - Bàn: ", "15:00 - 1:00"},
        {3, "abẵ", 60, 30, "Giải đấu - Phòng: b - Bàn: ", "1:00 - 00:30s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        GVariables::m_iCurrentZone = c.zone;
        GVariables::m_sCurrentTable = c.table;
        deliver("JOIN_ROOM", joinRoom({kLan}, nullptr, kOwner, c.total, c.move));
        EXPECT_EQ(table->controlLayer()->getTxtInfo()->getString(), c.info);
        EXPECT_EQ(table->controlLayer()->getTxtTime()->getString(), c.time);
        EXPECT_EQ(table->controlLayer()->getTxtBet()->getString(), "Cược: 1000");
    }
    // The bet is the first of the three integers. It must reach both the label and the table's own
    // data, which later code reads.
    deliver("requestSetNewConfigRs", bytesOf([](auto& b) { b.writeInt(20000); b.writeInt(600); b.writeInt(60); }));
    EXPECT_EQ(table->controlLayer()->getTxtBet()->getString(), "Cược: 20000");
    EXPECT_TRUE(shows("Thay đổi cược bàn chơi thành công!"));
    EXPECT_EQ(table->tableData()->info->bet, 20000);
}
