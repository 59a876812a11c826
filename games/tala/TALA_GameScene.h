#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/tala/TALA_UserLayoutDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"
#include "ui/ChatLayerDelegate.h"
#include "ui/InfoPlayerDelegate.h"
#include "ui/OVPassLockLayerDelegate.h"
#include "ui/TALA_SettingMenuDelegate.h"

class BasePopup;
class FinishPlayerData;
class TALA_Card;
class TALA_PlayerData;
class TALA_SettingMenu;
class TALA_UserData;
class TALA_UserLayout;
namespace platform {
class Motion;
class Picture;
class PushButton;
class Screen;
class TextLabel;
struct Touch;
}  // namespace platform

// The Tá lả table (scene 11): seats, the own hand, the discard piles, melds,
// the turn buttons, the end of a hand, the jackpot and the tournament clock.
// The server referees; every change of the picture comes from a notification
// of the table's decoder, and the model is updated when the notification is
// handled: motions only animate.
class TALA_GameScene : public platform::Sheet,
                       public OVPassLockLayerDelegate,
                       public TALA_SettingMenuDelegate,
                       public InfoPlayerDelegate,
                       public AlertDelegate,
                       public ChatLayerDelegate,
                       public TALA_UserLayoutDelegate {
public:
    using CardList = std::vector<int16_t>;

    static platform::Screen* createScene();
    static TALA_GameScene* create();

    // --- rules kept apart so tables of cases can pin them
    // View 0..3 of a seat, or -1 for a seat that cannot be shown.
    static int seatToView(int players, int seat, int mySeat, bool fromSeat);
    // Melds between -1 separators: empty groups dropped, at most three kept.
    static std::vector<CardList> splitMelds(const CardList& cards);
    // The pile that gets a card back after an eat, and the piles tried, in order.
    struct Rebalance {
        int target = -1;
        std::vector<int> sources;
    };
    static Rebalance rebalanceFor(int players, int eaterView);
    static std::string roomLine(int zone, const std::string& table);
    static std::string betLine(double bet, int turnSeconds);
    static int deckAfterDeal(int players);                  // 33, 24, 15; 0 for other counts
    static const char* eatPicture(int players, int cardsOnTable);
    static const char* uPicture(int kind);                 // none for an unknown kind

    // --- state, for the menu, the popups and tests
    int32_t getMySeat() const { return m_iMySeat; }
    bool isOwner() const { return m_bOwner; }
    bool isPlaying() const { return m_bPlaying; }
    bool isWatching() const { return m_bWatching; }
    bool canSelect() const { return m_bCanSelect; }
    bool isLayDownMode() const { return m_bLayDownMode; }
    int16_t getSelectedId() const { return m_iSelectedId; }     // -1: none
    bool isAwaitingMove() const { return m_iAwaitingMoves != 0; }   // a move went out, its answer has not come
    int getButtonState() const { return m_iButtonState; }
    int32_t getDeckCount() const { return m_iDeckCount; }
    int32_t getLastHitterId() const { return m_iLastHitterId; }
    const CardList& getHandIds() const { return m_vHandIds; }
    const CardList& getMyEatenIds() const { return m_vMyEatenIds; }
    const std::vector<TALA_Card*>& getHandCards() const { return m_vHandCards; }
    CardList pileIds(int view) const;
    CardList eatenIds(int view) const;
    const std::vector<CardList>& laidMelds(int view) const { return m_vLaidMelds.at(static_cast<size_t>(view)); }
    const std::array<CardList, 2>& previewGroups() const { return m_vPreviewGroups; }
    const CardList& previewFixed() const { return m_vPreviewFixed; }
    const std::vector<std::string>& chatHistory() const { return m_vChatHistory; }
    const platform::CountedList<FinishPlayerData>& finishData() const { return m_vFinishData; }
    const platform::CountedList<TALA_PlayerData>& players() const { return m_vPlayers; }
    const std::vector<TALA_UserLayout*>& seats() const { return m_vUserLayouts; }
    TALA_UserLayout* seatOf(int32_t sfsId) const;
    int getPosById(int32_t sfsId) const;
    int32_t getSfsIdWithPos(int view) const;
    platform::PushButton* button(const std::string& title) const;  // the action button of that title
    platform::PushButton* getStartButton() const { return m_pStartButton; }
    platform::PushButton* getInviteButton(int view) const;         // views 1..3
    platform::TextLabel* getRoomLabel() const { return m_pRoomLabel; }
    platform::TextLabel* getBetLabel() const { return m_pBetLabel; }
    platform::Picture* getJackpotPicture() const { return m_pJackpot; }
    platform::TextLabel* getJackpotLabel() const { return m_pJackpotLabel; }
    platform::TextLabel* getClockLabel() const { return m_pClockLabel; }
    platform::TextLabel* getDeckLabel() const { return m_pDeckLabel; }
    platform::Picture* getLockMark() const { return m_pLockMark; }
    platform::Sheet* getEffectLayer() const { return m_pEffectLayer; }
    TALA_SettingMenu* getMenu() const { return m_pMenu; }
    const std::string& getCapturePath() const { return m_sCapturePath; }

    // --- the player's moves (the buttons call them; tests may too)
    void btnSortCardsClick();
    void btnGetCardClick();
    void btnHitCardClick();
    void btnEatCardClick();
    void btnSendCardClick();
    void btnUClick();
    void btnHaBaiClick();
    bool selectCard(int16_t id);     // as a tap on that hand card; false when it cannot be picked
    bool moveInPreview(int16_t id, int toArea);   // as a drag of a preview or hand card: 1, 2 groups, 3 hand

    // --- listeners
    void acceptInputLock(const std::string& password) override;
    void cancelInputLock() override;
    void onCheckReconnectConfirm(platform::CountedObject* data) override;
    void onBackConfirm() override;
    void onDisconnectConfirm() override;
    void onStartDragPlayer(int32_t sfsId) override;
    void onEndDragPlayer(const platform::Point2& position) override;
    void onCapturePress() override;
    void onXinThoiPress(bool on) override;
    void onShowTongKetPress() override;
    BasePopup* openSummary();                    // none when there is no hand to show
    void onSettingPress() override;
    void onChatPress() override;
    void onSendChat(const std::string& text) override;

    void onExit() override;
    void update(float dt) override;
    const char* typeName() const override { return "TALA_GameScene"; }

    static constexpr int kTagEatGlow = 51;
    static constexpr int kTagSummary = 100;
    static constexpr int kTagChat = 101;
    static constexpr int kTagLayDown = 500;
    static constexpr int kTagTai = 1122;
    static constexpr int kTagInvite = 10;
    static constexpr int kTagClock = 200;
    static constexpr int kTagHandEnd = 201;   // the money texts and the summary of a hand
    static constexpr int kPopupZ = 200;

    TALA_GameScene();

protected:
    ~TALA_GameScene() override;
    bool init() override;

private:
    // --- building
    void initScene();
    void initLayout();
    void registerNotification();
    void unRegisterNotification();
    void resetValue();
    void resetHand();             // every per-hand state, as the next table state clears it

    // --- table
    void onUserData(platform::CountedObject* o);
    void onReconnect(platform::CountedObject* o);
    void onNewConfig(platform::CountedObject* o);
    void onMinMax(platform::CountedObject* o);
    void onNewSfsId(platform::CountedObject* o);
    void onChangePos(platform::CountedObject* o);
    void onError(platform::CountedObject* o);
    void onCheckReconnect(platform::CountedObject* o);
    void onShowListWaiting(platform::CountedObject* o);
    void onShowUserInfo(platform::CountedObject* o);
    void onPublicMsg(platform::CountedObject* o);
    void onConnectionLost(platform::CountedObject* o);
    void onTimeTour(platform::CountedObject* o);
    void setPosPlayer();
    void displayListPlayer();
    void processChauRia();
    void showNewConfig(int32_t bet, int32_t turnSeconds, bool locked);
    void showInviteButton(int players);
    void showCountNoc();
    void onBackToLobby();
    void invitePlayer();
    void requestStartGame();
    void onBackPress() override;

    // --- turn
    void onSendCardList(platform::CountedObject* o);
    void onGetCard(platform::CountedObject* o);
    void onHitCard(platform::CountedObject* o);
    void onEatCard(platform::CountedObject* o);
    void onHaBai(platform::CountedObject* o);
    void onHaPhom(platform::CountedObject* o);
    void onGuiBai(platform::CountedObject* o);
    void onCanU(platform::CountedObject* o);
    void onFinishDealingCards();
    void showButtonWithState(int state);
    void showTimeLine(int32_t sfsId);
    void smartSort();
    void s_giveCards();
    void eraseCardInHand(int16_t id);
    void reorderListCard();
    void addListCardsTouchHandler();
    void addNodeTouchHandler(TALA_Card* card);
    bool onCardTouchBegan(TALA_Card* card, const platform::Touch& touch);
    void onCardTouchMoved(TALA_Card* card, const platform::Touch& touch);
    void onCardTouchEnded(TALA_Card* card, const platform::Touch& touch);
    void releaseSelection();
    TALA_Card* selectedCard() const;   // the picked card among the hand and the preview, if it is still there
    bool beginMove(int button);   // false while that move waits for the server's answer or error
    void sanBaiProcess(int from, int to);
    void showBaiHa();
    void showPhomHa(int view);
    void closeLayDown();
    void openLayDown();
    int areaAt(const platform::Point2& p) const;

    // --- the own hand across a state of the running hand, which carries none of it
    struct KeptHand {
        CardList hand, eaten, backup, fixed;
        std::array<CardList, 2> groups{};
        bool layDown = false, tai = false, canU = false;
        int buttons = -1;
    };
    KeptHand keptHand() const;
    void restoreHand(const KeptHand& kept, bool ownTurn);

    // --- end of hand
    void onUserDataEnd(platform::CountedObject* o);
    void onU(platform::CountedObject* o);
    void onTai(platform::CountedObject* o);
    void onAnLao(platform::CountedObject* o);
    void onJackpot(platform::CountedObject* o);
    void onEatJackpot(platform::CountedObject* o);
    void showCardEnd(const CardList& cards, int view);
    void showMoney(double amount, int view);
    void showJackpot(bool show, int64_t value);
    void showSprite(int32_t sfsId, const std::string& frame);
    void showSpriteU(int32_t sfsId, const std::string& frame);
    void initTour();
    void setTimeTour();

    // --- helpers
    void openPopup(BasePopup* popup);   // takes a reference of its own
    void showMessage(const std::string& text);
    platform::Motion* call(std::function<void()> fn);   // a step that does nothing once the scene is gone
    TALA_Card* makeCard(int16_t id, float scale);
    TALA_Card* cardGlow(TALA_Card* card);
    platform::Point2 getPositionWithPos(int view) const;
    platform::Point2 getPositionCardEndWithPos(int view) const;
    platform::Point2 handSlot(size_t i) const;
    platform::Point2 discardSlot(int view, size_t k) const;
    platform::Point2 meldSlot(int view, size_t k) const;
    int pileZ(int view, size_t size) const;
    TALA_PlayerData* playerById(int32_t sfsId) const;
    bool isMe(int32_t sfsId) const { return sfsId == ownId(); }
    static int32_t ownId();
    int64_t jackpotValue(int64_t multiplier) const { return multiplier * static_cast<int64_t>(m_iBet); }

    // --- table model
    platform::Retained<TALA_UserData> m_pState;
    platform::CountedList<TALA_PlayerData> m_vPlayers;
    std::vector<TALA_UserLayout*> m_vUserLayouts;    // children, kept by the tree
    int32_t m_iMySeat = -1;
    int32_t m_iFirstPlayerId = -1;
    bool m_bOwner = false;
    bool m_bWatching = false;
    bool m_bPlaying = false;
    bool m_bReconnected = false;
    bool m_bTai = false;
    bool m_bLeaveAfterHand = false;
    bool m_bTurnSinceDeal = false;   // a turn event came after the deal: its finish leaves buttons alone
    int32_t m_iBet = 0;
    int32_t m_iTurnTime = -1;
    double m_dMinBet = 0;
    double m_dMaxBet = 0;
    bool m_bKnownBounds = false;
    bool m_bDoubleTime = false;
    int32_t m_iDeckCount = 0;
    int32_t m_iLastHitterId = -1;
    int32_t m_iOldSfsId = -1;
    int32_t m_iNewSfsId = -1;
    int32_t m_iDragSfsId = -1;
    bool m_bHasJackpot = false;
    int32_t m_iJackpotMultiplier = 0;
    std::vector<std::string> m_vChatHistory;
    std::array<platform::Point2, 4> m_vChatPositions{};
    platform::CountedList<FinishPlayerData> m_vFinishData;
    std::string m_sCapturePath;
    float m_fBackScale = 1;
    int m_iButtonState = -1;

    // --- hand, piles, melds
    std::vector<TALA_Card*> m_vHandCards;             // in the effect layer
    CardList m_vHandIds;
    CardList m_vHandBackup;
    std::array<std::vector<TALA_Card*>, 4> m_vDiscardPiles{};
    std::array<std::vector<TALA_Card*>, 4> m_vEatenCards{};
    std::array<CardList, 4> m_vEatenIds{};            // every view's eaten ids, for the glow on melds
    CardList m_vMyEatenIds;
    std::array<std::vector<TALA_Card*>, 2> m_vPreviewCards{};
    std::vector<TALA_Card*> m_vPreviewFixedCards;
    std::array<CardList, 2> m_vPreviewGroups{};
    CardList m_vPreviewFixed;                          // a third proposed meld: shown, not movable
    std::array<std::vector<CardList>, 4> m_vLaidMelds{};
    std::array<std::vector<TALA_Card*>, 4> m_vMeldCards{};
    int16_t m_iSelectedId = -1;                        // by id: a redraw frees the card elements
    int m_iAwaitingMoves = 0;                          // a bit per action button: sent, no answer or error yet
    bool m_bCanSelect = false;
    bool m_bCardPicked = false;
    bool m_bLayDownMode = false;
    int m_iTouchStartArea = -1;
    int m_iTouchArea = -1;
    platform::Rect2 m_rcAreaLeft, m_rcAreaRight, m_rcAreaHand;
    std::array<platform::Point2, 10> m_vHandSlots{};
    std::array<std::array<platform::Point2, 4>, 4> m_vDiscardSlots{};
    std::array<std::array<platform::Point2, 3>, 4> m_vMeldSlots{};
    float m_fCardW = 0, m_fCardH = 0;

    // --- elements (children, kept by the tree; the effect layer retained as well)
    platform::Retained<platform::Sheet> m_pEffectLayerRef;
    platform::Sheet* m_pEffectLayer = nullptr;
    TALA_SettingMenu* m_pMenu = nullptr;
    platform::PushButton* m_pBackButton = nullptr;
    platform::TextLabel* m_pRoomLabel = nullptr;
    platform::TextLabel* m_pBetLabel = nullptr;
    platform::Picture* m_pLockMark = nullptr;
    platform::Picture* m_pJackpot = nullptr;
    platform::TextLabel* m_pJackpotLabel = nullptr;
    platform::PushButton* m_pStartButton = nullptr;
    std::array<platform::PushButton*, 3> m_vInviteButtons{};
    std::vector<platform::PushButton*> m_vButtons;    // sort, draw, discard, eat, send, Ù, lay down
    platform::Picture* m_pDeck = nullptr;
    platform::TextLabel* m_pDeckLabel = nullptr;
    platform::TextLabel* m_pClockLabel = nullptr;
    platform::Retained<BasePopup> m_pSummary;         // the one this hand's timer opened, to close it again
    platform::CancelToken m_token;
};
