#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/chess/CT_AlertPopupDelegate.h"
#include "games/chess/CT_AvatarItemDelegate.h"
#include "games/chess/CT_XinThuaItemDelegate.h"
#include "games/chess/ChangeConfigData.h"
#include "games/chess/ChessCaptureTally.h"
#include "games/chess/ChessHintPool.h"
#include "games/chess/DataMaxMin.h"
#include "games/chess/DataUndo.h"
#include "games/chess/JoinRoomData.h"
#include "games/chess/LayerCTItemDelegate.h"
#include "games/chess/LayerTongKetDelegate.h"
#include "games/chess/UserLeave.h"
#include "games/chess/UserReady.h"
#include "games/chess/UserStart.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/TourData.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Sheet.h"
#include "ui/ChatLayerDelegate.h"

namespace platform {
class Picture;
class PushButton;
}  // namespace platform

class CT_BasePopup;
class CT_ShowEff;
class ChessBoardGrid;
class ChatLayer;
class PieceEatMap;
class SpritePiece;
template <class Traits> class ChessAvatar;
template <class Traits> class ChessControlLayer;
template <class Traits> class ChessLayerXinThua;
template <class Traits> class ChessTimer;
template <class Traits> class ChessTongKet;

// One chess table scene: the board and its pieces, the local player's moves, the
// echoed moves, the clocks, ready and start, take-backs, resignation, results,
// invitations, settings, chat, the tournament clock and the ways out. Cờ tướng and
// Cờ úp are this one flow; Traits holds every difference.
//
// Every game message arrives as a notification posted by the table's decoder; the
// table pumps the session once a second. The server referees: a move is drawn when
// its echo comes, never when it is sent.
template <class Traits>
class ChessTable : public platform::Sheet,
                   public LayerCTItemDelegate,
                   public ChatLayerDelegate,
                   public LayerTongKetDelegate,
                   public CT_AlertPopupDelegate,
                   public CT_AvatarItemDelegate,
                   public CT_XinThuaItemDelegate {
public:
    using Board = typename Traits::Board;
    using Piece = typename Board::Piece;
    using MoveData = typename Traits::MoveData;
    using FinishData = typename Traits::FinishData;
    using Avatar = ChessAvatar<Traits>;
    using Layer = ChessControlLayer<Traits>;
    using Timer = ChessTimer<Traits>;
    using TongKet = ChessTongKet<Traits>;
    using XinThua = ChessLayerXinThua<Traits>;

    static constexpr int kWaiting = 0;
    static constexpr int kPlaying = 11;
    static constexpr int kSideOwner = 0, kSideOther = 1, kSideOnlooker = 3;
    static constexpr double kUndoAnswerSeconds = 10;   // the asked side refuses by itself then
    static constexpr double kUndoAskSeconds = 15;      // the asking side gives up a little later
    static constexpr double kMoveReplySeconds = 5;     // a move echo slower than this is reported
    static constexpr int kResultShownAt = 7;           // countdown value at which the result shows
    static constexpr int kResultCountdownStart = Traits::kResultCountdown;
    static constexpr int kChatLayerTag = 101;
    static constexpr int kPopupZ = 10;

    // --- engine hooks
    bool init() override;                  // layout, touch, notifications, the one-second pump
    void onExit() override;                // drops every observation, listener and timer
    void onKeyReleased(int keyCode) override;

    // --- listener operations
    void onSelectedItemLayerIdx(int item) override;
    void onSelectedCloseTK() override;
    void onAvatarItemLayerIdx(int userId) override;
    void onXinThuaItemLayerIdx(int answer) override;
    void onAlertPopupDelegate(int target) override;
    void onSendChat(const std::string& text) override;

    // --- what the tests look at
    Board& board() { return m_board; }
    ChessHintPool& hints() { return m_hints; }
    const ChessCaptureTally& tally() const { return m_tally; }
    int state() const { return m_iState; }
    int side() const { return m_iSide; }
    bool isSpectator() const { return m_bIsSpectator; }
    bool myTurn() const { return m_bMyTurn; }
    bool moveSent() const { return m_bMoveSent; }
    bool undoPending() const { return m_bUndoPending; }
    bool finished() const { return m_bFinished; }
    int myTime() const { return m_iMyTime; }
    int otherTime() const { return m_iOtherTime; }
    int moveCountdown() const { return m_iMoveCountdown; }
    int resultCountdown() const { return m_iResultCountdown; }
    int buttonMode() const { return m_iButtonMode; }
    int tourSeconds() const { return m_iTourSeconds; }
    Piece* selectedPiece() { return m_board.pieceAtSlot(m_iSelectedSlot); }
    JoinRoomData* tableData() const { return m_pTableData.get(); }
    const std::vector<std::string>& chatLines() const { return m_vChatLines; }
    Avatar* ownerPanel() const { return m_pOwnerPanel; }
    Avatar* otherPanel() const { return m_pOtherPanel; }
    Timer* myClock() const { return m_pMyClock; }
    Timer* otherClock() const { return m_pOtherClock; }
    PieceEatMap* bottomTally() const { return m_pBottomTally; }
    PieceEatMap* topTally() const { return m_pTopTally; }
    Layer* controlLayer() const { return m_pLayer; }
    platform::PushButton* startButton() const { return m_pStartButton; }
    TongKet* resultScreen() const { return m_pResult.get(); }
    XinThua* undoDialog() const { return m_pUndoDialog.get(); }
    SpritePiece* lastMoveMarker() const { return m_pMarker; }
    ChatLayer* chatPanel() const;                      // the open chat panel, or none
    ChessBoardGrid* boardGrid() const { return m_pBoardGrid; }
    CT_ShowEff* checkEffect() const { return m_pCheckEffect; }
    platform::Picture* boardPicture() const { return m_pBoardSprite; }
    bool onTouchBegan(const platform::Point2& point);   // the board's touch step, as the listener runs it

protected:
    ChessTable();
    ~ChessTable() override;

private:
    // --- building
    void initScreen();
    void addEvents();
    void registerNotifications();
    void unregisterNotifications();
    void pump();

    // --- the board on screen
    void layOutDisplays(bool ownerView);
    float fileX(int x, bool ownerView) const;               // a cell's point on the table
    static float rowY(int y, bool ownerView);
    void drawGrid(bool ownerView);                           // only while the board picture is missing
    void addSprites();
    void setUpBoard(bool ownerView);
    void setUpFromSnapshot(const JoinRoomData& data, bool ownerView);
    void clearBoard();
    bool myColor() const { return m_iSide != kSideOther; }  // light for the owner and onlookers
    Piece* standingPiece(int32_t id, bool open);             // the first uncaptured one
    Piece* pieceUnder(const platform::Point2& point);
    void placeMarker(const Display& at);
    void parkMarker();

    // --- message handlers
    void onInitDataTable(JoinRoomData* data);
    void fillPanel(Avatar* panel, const SFSUserData& player, bool ownerPanel);
    void onUserLeave(UserLeave* data, bool leftRoom);
    void onUserReady(UserReady* data, bool ready);
    void onUserStart(UserStart* data);
    void onPieceMove(MoveData* data);
    void onErrorRs(ErrorData* data);
    void onAcceptUndo();
    void onUndo(DataUndo* data);
    void onFinish(FinishData* data);
    void onInvite(ListWaitingData* data);
    void onChangeConfig(ChangeConfigData* data);
    void onKickPlayerRs();
    void onPing();
    void onChatMessage(PublicMsgData* data);
    void onConnectionLost();
    void onMaxMin(DataMaxMin* data);
    void onTimeTour(TourData* data);

    // --- actions
    void initButtonBoard(int side);
    void setStartButton(const std::string& picture, int mode);
    void onBtnStart();
    void selectPiece(Piece* piece);
    void sendMove(int32_t x, int32_t y);
    void createSuggest();
    void removeSuggest();
    bool checkSuggest(const Piece* piece) const;
    void askUndo();
    void resign();
    void toggleSound();
    void openPopup(CT_BasePopup* popup);
    void openChat();
    void toast(const std::string& text, float seconds);
    void updatePieceMap(int32_t id, bool undo, bool color);
    void layOutTallies();                                    // emptied, for the local player's side
    void countSnapshotCaptures();                            // the pieces a rejoin's snapshot lacks
    void bindSoldiers(bool free);

    // --- time
    void addEventTimer();
    void removeEventTimer();
    void updateTime();
    void showClocks();
    void updateTimeTour();
    void reset();
    void closeResult();
    void endUndoRequest();

    // --- ways out
    void toLobby();
    void leaveWithKick(const std::string& message, const std::string& command);

    Board m_board;
    ChessHintPool m_hints;
    ChessCaptureTally m_tally;
    platform::Retained<JoinRoomData> m_pTableData;
    platform::Retained<DataMaxMin> m_pMaxMin;
    int m_iState = kWaiting;
    int m_iSide = kSideOnlooker;
    bool m_bIsSpectator = true;
    bool m_bMyTurn = false;
    int m_iSelectedSlot = -1;
    bool m_bHintsShown = false;
    bool m_bMaySelect = true;
    int m_iLastHintedSlot = -1;          // the piece whose hints are drawn; a twin id after a reveal is another piece
    bool m_bMoveSent = false;
    bool m_bUndoPending = false;
    bool m_bUndoAsked = false;           // the open request is the local player's own
    int m_iUndoSerial = 0;               // which received request the answer timer belongs to
    int m_iMyTime = 0;
    int m_iOtherTime = 0;
    int m_iMoveCountdown = 0;
    bool m_bFinished = false;
    bool m_bResultClosed = false;
    int m_iResultCountdown = Traits::kResultCountdown;
    int m_iTourSeconds = 0;
    bool m_bTourClockRunning = false;
    int m_iButtonMode = 0;
    std::vector<std::string> m_vChatLines;
    std::string m_sOwnName;
    std::string m_sOwnerName;
    std::string m_sOtherName;

    // children, kept by the tree
    platform::Picture* m_pBoardSprite = nullptr;
    ChessBoardGrid* m_pBoardGrid = nullptr;           // the plain board in place of a missing picture
    bool m_bBoardArt = true;
    SpritePiece* m_pMarker = nullptr;                 // none when its picture is missing
    platform::PushButton* m_pStartButton = nullptr;   // made when first needed
    Avatar* m_pOwnerPanel = nullptr;
    Avatar* m_pOtherPanel = nullptr;
    PieceEatMap* m_pBottomTally = nullptr;
    PieceEatMap* m_pTopTally = nullptr;               // Cờ tướng only
    Timer* m_pMyClock = nullptr;
    Timer* m_pOtherClock = nullptr;
    CT_ShowEff* m_pCheckEffect = nullptr;
    Layer* m_pLayer = nullptr;
    // popups the table must reach again; a closed one is let go
    platform::Retained<TongKet> m_pResult;
    platform::Retained<XinThua> m_pUndoDialog;
    platform::Retained<CT_BasePopup> m_pLostBox;
};
