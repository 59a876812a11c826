/*
 * Declares the table scene as one template compiled per rule set, with Rules constants choosing
 * the variant differences at compile time. Button, seat and popup call-backs arrive through the
 * delegate bases and mostly turn into requests, while server records arrive at the private
 * handlers, which change the table's state and then its child widgets. A hand runs from
 * onStartGame through the turn and play handlers to onFinish, and resetGame returns the table to
 * idle. The flags m_bPlaying, m_bDealing and m_bShowingResult mark where in that path the table
 * stands, so a new handler should respect the order in which they are set. Member bodies live in
 * source files that instantiate the template explicitly, so a new rule set needs its own
 * instantiation lines there.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/LoadingDelegate.h"
#include "games/sam_tlmn/SheddingActionButton.h"
#include "games/sam_tlmn/SheddingActionButtonDelegate.h"
#include "games/sam_tlmn/SheddingButtonBarTop.h"
#include "games/sam_tlmn/SheddingButtonTopDelegate.h"
#include "games/sam_tlmn/SheddingCard.h"
#include "games/sam_tlmn/SheddingInviteButton.h"
#include "games/sam_tlmn/SheddingInviteButtonDelegate.h"
#include "games/sam_tlmn/SheddingPlayers.h"
#include "games/sam_tlmn/SheddingPlayerDelegate.h"
#include "games/sam_tlmn/SheddingSFSResponse.h"
#include "games/sam_tlmn/SheddingSettingDelegate.h"
#include "games/sam_tlmn/SheddingTextBoard.h"
#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "platform/base/LocalClock.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"
#include "ui/ChatLayerDelegate.h"
#include "ui/InfoPlayerDelegate.h"
#include "ui/ToastDelegate.h"

class BasePopup;
class ErrorData;
class ListWaitingData;
class Loading;
class PublicMsgData;
class RemindData;
class SFSUserInfoData;
class TourData;
namespace platform {
class FramePanel;
class PushButton;
class Screen;
class TextLabel;
}  // namespace platform

// The table of a shedding game: seats, the hand from the deal to the result, chat, invitations,
// settings, kicks and seat swaps, the tournament clock. The server referees; the table shows what
// it sends and sends what the player asks, checking nothing of the rules.
// The báo-sâm buttons exist only in the games with that round; their answers live here,
// so the table overrides them only where its listener has them.
template <class Rules, bool HasBao = Rules::kHasBao>
class SheddingBaoAnswers : public SheddingActionButtonDelegate<Rules> {
protected:
    // Declared in this variant too, although no button reaches it here: the table marks its
    // sendBao as override, and that compiles only if both variants of the base have the virtual.
    virtual void sendBao(bool declare) = 0;
};

// Picked when Rules::kHasBao is true, through the default second argument. It folds the two button
// call-backs into one call, with true for declaring and false for declining, so the table has a
// single place that sends the answer.
template <class Rules>
class SheddingBaoAnswers<Rules, true> : public SheddingActionButtonDelegate<Rules> {
public:
    void onSendBao() override { sendBao(true); }
    void onSendHuyBao() override { sendBao(false); }

protected:
    virtual void sendBao(bool declare) = 0;
};

// The scene passes itself as delegate to the popups it opens, which is why it inherits so many
// interfaces. The bao base is chosen by the rule set, so code here must not name onSendBao or
// onSendHuyBao as overrides: they do not exist for rules without that round.
template <class Rules>
class SheddingGameScene : public platform::Sheet,
                          public SheddingBaoAnswers<Rules>,
                          public SheddingPlayerDelegate<Rules>,
                          public SheddingInviteButtonDelegate<Rules>,
                          public AlertDelegate,
                          public SheddingButtonTopDelegate<Rules>,
                          public SheddingSettingDelegate<Rules>,
                          public LoadingDelegate,
                          public ChatLayerDelegate,
                          public InfoPlayerDelegate,
                          public ToastDelegate {
public:
    using GameRules = Rules;
    using Response = SheddingSFSResponse<Rules>;
    using PlayerData = typename Response::PlayerData;
    using ConfigData = typename Response::ConfigData;
    using FinishData = typename Response::FinishData;
    using Card = SheddingCard<Rules>;
    using Players = SheddingPlayers<Rules>;
    using Player = SheddingPlayer<Rules>;

    // Tags are how a popup or motion is found again without keeping a pointer to it:
    // removeChildByTag replaces an open popup, and stopMotionByTag cancels a pending step. A new
    // popup or motion needs a number that is not yet used, or one would be removed in place of the
    // other.
    static constexpr int kSummaryTag = 100;
    static constexpr int kChatTag = 101;
    static constexpr int kInfoTag = 103;
    static constexpr int kLeaveTag = 98;
    static constexpr int kTopUpTag = 97;
    static constexpr int kTourMotionTag = 200;
    static constexpr int kResultMotionTag = 201;
    static constexpr size_t kChatLimit = Rules::kHasBao ? 50 : 1000;  // lines kept; the oldest go first

    static SheddingGameScene* create();            // autoreleased, built, observing
    static platform::Screen* createScene();

    // The top-up hub is another module's; until it lands, its popup comes from here (none: nothing opens).
    using TopUpFactory = std::function<BasePopup*()>;
    static void setTopUpFactory(TopUpFactory factory);

    // --- state, for tests and the benchmark
    const platform::CountedList<PlayerData>& getPlayerList() const { return m_vPlayers; }
    // These lookups can yield null, and callers test the result before use. Server events carry
    // the server user id, while the rows of a result carry a name, so the choice of lookup depends
    // on the record at hand.
    PlayerData* getPlayerById(int accountId) const;
    PlayerData* getPlayerBySFSId(int serverUserId) const;
    PlayerData* getPlayerByName(const std::string& name) const;
    Player* getUiPlayerBySFSId(int serverUserId) const;     // none for a record without a widget
    Player* getUiPlayerByName(const std::string& name) const;
    const ConfigData& getConfig() const { return *m_pConfig; }
    // Card ids in the order they were picked, which is also the order in which onSendDanh sends
    // them.
    const std::vector<int32_t>& getSelection() const { return m_vSelectedCards; }
    const std::vector<std::string>& getChatHistory() const { return m_vChatHistory; }
    // -1 after a reset, 0 once the board has been cleared within a hand, otherwise the playType of
    // the last play laid.
    int getBoardType() const { return m_iBoardType; }
    // 0 for a watcher or an idle table, 1 while another player acts, 2 for the own declaration, 3
    // for the own play.
    int getActionStatus() const { return m_iActionStatus; }
    bool isPlaying() const { return m_bPlaying; }
    bool isDealing() const { return m_bDealing; }
    bool isShowingResult() const { return m_bShowingResult; }
    bool isPlayer() const { return m_bIsPlayer; }
    bool isLeavingAfterHand() const { return m_bLeaveAfterHand; }
    int getToastCount() const { return m_iToastCount; }
    const std::string& getCapturePath() const { return m_sCapturePath; }
    Players* getSeats() const { return m_pPlayers; }
    platform::FramePanel* getBoard() const { return m_pBoard; }
    platform::PushButton* getStartButton() const { return m_pStartButton; }
    platform::TextLabel* getStatusLabel() const { return m_pStatusLabel; }
    platform::TextLabel* getTourLabel() const { return m_pTourLabel; }
    SheddingButtonBarTop<Rules>* getTopBar() const { return m_pTopBar; }
    SheddingActionButton<Rules>* getActionButton() const { return m_pActionButton; }
    SheddingInviteButton<Rules>* getInviteButton() const { return m_pInviteButton; }
    Loading* getLoading() const { return m_pLoading; }

    // --- element hooks
    void onExit() override;
    void update(float dt) override;
    void onKeyReleased(int keyCode) override;
    const char* typeName() const override { return Rules::kHasBao ? "SAM_GameScene" : "TLMN_GameScene"; }

    // --- play buttons
    void onSendDanh() override;
    void onSendBo() override;
    void onHa() override;

    // --- seats
    void onSendInfo(int serverUserId) override;
    void onSendKick(int serverUserId) override;
    bool onChooseCard(int cardId) override;
    // The call may come when a new hand is already running; resetGame then returns at once, so the
    // new hand is not wiped.
    void onEndFinish() override { resetGame(); }
    void onStartDragPlayer(int serverUserId) override;
    void onEndDragPlayer(const platform::Point2& position) override;
    void onCancelDragPlayer() override;

    // --- invite buttons, message boxes, top bar, settings, loading, chat, player card, toasts
    void onSendGetListWaiting() override;
    void onJoinRoomErrorConfirm() override;
    void onCheckReconnectConfirm(platform::CountedObject* data) override;
    void onBackConfirm() override { exitGame(); }
    void onDisconnectConfirm() override;
    void onCapturePress() override;
    bool onXinThoiPress() override;
    void onShowTongKetPress() override;
    void onSettingPress() override;
    void onBackPress() override;
    void onChatPress() override;
    void onSendSetting(const ConfigData& config) override;
    void onLoadingError() override;
    void onSendChat(const std::string& text) override;
    void onNapChipPress() override;
    void onRemoveToast() override;

    // --- the hand
    void sendStart();
    void resetGame();
    void exitGame();
    void showToast(const std::string& text);
    void afterCaptured(bool success, const std::string& path);
    // Takes the time as an argument instead of reading the clock, so the same input gives the same
    // name.
    static std::string captureFileName(const platform::LocalTime& time);  // the screenshot's name

protected:
    SheddingGameScene() = default;
    ~SheddingGameScene() override;
    bool init() override;

private:
    // --- building and observers
    void initScene();
    void registerNotifications();
    void unregisterNotifications();
    // Record is deduced from the handler's parameter, so each registration is tied to the type its
    // handler expects without a cast at the call.
    template <class Record>
    void observe(const char* name, void (SheddingGameScene::*handler)(Record*));
    void openPopup(BasePopup* popup, int tag = platform::ViewElement::kNoTag);  // takes the host's reference
    void alert(const std::string& message, int kind = 0, platform::CountedObject* data = nullptr, int tag = -1);

    // --- server events
    void onPing(platform::CountedObject*);
    void onNewConfig(ConfigData* config);
    void onMinMax(typename Response::MinMaxData* record);
    void onUpdateUser(PlayerData* update);
    void onJoinTable(typename Response::JoinTableData* join);
    void onAddOneUser(PlayerData* player);
    void onRemoveOneUser(PlayerData* player);
    void addOneUser(PlayerData* player);
    void removeOneUser(PlayerData* player);
    void onChangeId(typename Response::ChangeIdData* change);
    void onChangePos(typename Response::ChangeIdData* change);
    void onStartGame(typename Response::StartGameData* start);
    void onDanh(typename Response::DanhData* play);
    void onBo(typename Response::BoLuotData* pass);
    void onChangeTurn(typename Response::ChangeTurnData* turn);
    void onKick(typename Response::KickData* kick);
    void onFinish(FinishData* finish);
    void onCheckReconnect(RemindData* remind);
    void onError(ErrorData* error);
    void onPublicMsg(PublicMsgData* msg);
    void onGetInfoPlayer(SFSUserInfoData* info);
    void onListWaiting(ListWaitingData* waiting);
    void onConnectionLost(platform::CountedObject*);
    void onNetWorkLag(platform::CountedObject*);
    void onGetTour(TourData* tour);

    // --- the hand
    void setTurn(int serverUserId, bool declaration);
    void setActionStatus(int status);
    // The start point is in the coordinates of the board's parent, the same space as the seats,
    // not in the board's own.
    void addCardToBoard(const std::vector<int32_t>& ids, bool animated, const platform::Point2& from);
    void clearCardInBoard();
    void showChiaBai();
    // k counts the cards already dealt to one seat and listIndex picks the record. Each call sends
    // one card flying and schedules the call for k + 1.
    void chia1Card(int k, int listIndex);
    void onShowFinishPoup();
    void showStartButton();
    void sendBao(bool declare) override;
    void deferWhileDealing(std::function<void()> work);  // runs in arrival order after the deal
    void drainDeferred();
    int ownServerId() const;
    PlayerData* ownRecord() const;
    bool isOwner() const;

    // --- tournament clock
    void requestTimeTour();
    void onTour();
    void setTimeTour();

    platform::CountedList<PlayerData> m_vPlayers;   // seat order: list index == seatIndex, 0 owns the table
    // Replaced as a whole when the server announces new settings. The player's own request never
    // writes to it, so it holds what the server last confirmed.
    platform::Retained<ConfigData> m_pConfig;
    std::vector<int32_t> m_vSelectedCards;
    std::vector<std::string> m_vChatHistory;
    int m_iBoardType = -1;
    // Number of cards in the last play. It goes to the hint together with the board type, since a
    // type alone does not tell how many cards are to be matched.
    int m_iBoardCount = 0;
    int m_iActionStatus = 0;
    std::string m_sCapturePath;
    // Kept across resetGame on purpose: the summary button can reopen the last result while the
    // table is idle or during the next hand.
    platform::Retained<FinishData> m_pFinishData;
    platform::Retained<typename Response::MinMaxData> m_pMinMax;
    // True from onFinish until the reset. The delayed summary step checks it, and an early deal
    // uses it to know that a reset is still owed.
    bool m_bShowingResult = false;
    // The player's wish to go once the hand is over. It toggles with each accepted press and is
    // acted on only after the result has been shown.
    bool m_bLeaveAfterHand = false;
    bool m_bTourEndPending = false;                  // the tournament ended during a hand
    int m_iDraggedId = 0;
    // True from onStartGame until the end of onFinish. resetGame refuses to run while it is set.
    bool m_bPlaying = false;
    bool m_bDealing = false;
    // Toasts on screen, which also gives the height at which the next one is placed.
    int m_iToastCount = 0;
    // Whether the player takes part in the hand or just watches. Being dealt cards turns it on.
    bool m_bIsPlayer = false;
    std::deque<std::function<void()>> m_vDeferred;   // arrivals and departures held over the deal
    bool m_bDeferScheduled = false;
    platform::CountedList<Card> m_vDealCards;        // the deal's own flying cards

    // Children, kept by the tree.
    SheddingButtonBarTop<Rules>* m_pTopBar = nullptr;
    SheddingInviteButton<Rules>* m_pInviteButton = nullptr;
    Players* m_pPlayers = nullptr;
    platform::PushButton* m_pStartButton = nullptr;
    SheddingActionButton<Rules>* m_pActionButton = nullptr;
    platform::FramePanel* m_pBoard = nullptr;
    SheddingTextBoard<Rules>* m_pTextBoard = nullptr;
    Loading* m_pLoading = nullptr;
    platform::TextLabel* m_pStatusLabel = nullptr;
    // Doubles as the sign that the clock is running: onTour does nothing while it is set, so
    // whoever removes the label must also null it.
    platform::TextLabel* m_pTourLabel = nullptr;
    platform::CancelToken m_token;                   // replies, motions and button call-backs may outlive the table
};
