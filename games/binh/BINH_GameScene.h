#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/ChatLayerDelegate.h"
#include "ui/OVPassLockLayerDelegate.h"
#include "ui/TALA_SettingMenuDelegate.h"
#include "games/binh/BINH_TableSeams.h"
#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Geometry.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"
#include "ui/InfoPlayerDelegate.h"

class BINH_BaoMauBinhLayer;
class BINH_Card;
class BINH_ConfigData;
class BINH_MauBinhData;
class BINH_PlayerData;
class BINH_SendCardList;
class BINH_ShowEndGameData;
class BINH_UserData;
class BINH_UserDataEnd;
class BINH_UserLayout;
class BINH_XepXongData;
class BasePopup;
class ErrorData;

namespace platform {
class Picture;
class PushButton;
class Screen;
class TextLabel;
class TouchListener;
struct Touch;
}  // namespace platform

// The Mậu binh table (scene 13), seen from the own seat: up to four seats, the deal, the
// arrangement of the own 13 cards in three rows, the comparison at the end of the hand
// and the popups of the table. The server referees; the scene shows and asks.
class BINH_GameScene : public platform::Sheet, public AlertDelegate, public InfoPlayerDelegate, public OVPassLockLayerDelegate,
                       public TALA_SettingMenuDelegate, public ChatLayerDelegate {
public:
    static platform::Screen* createScene();
    BINH_GameScene();

    // --- the table's answers to the player (menu, chat panel, password prompt, message boxes)
    void onBackPress() override;
    void onCapturePress() override;
    void onXinThoiPress(bool leave) override;
    void onShowTongKetPress() override;
    void onSettingPress() override;
    void onChatPress() override;
    void onSendChat(const std::string& text) override;
    void acceptInputLock(const std::string& password) override;
    void cancelInputLock() override;
    void onCheckReconnectConfirm(platform::CountedObject* data) override;
    void onJoinRoomErrorConfirm() override;
    void onBackConfirm() override;

    // --- buttons of the hand
    void requestStartGame();
    void invitePlayer();
    void mnuSapXepClick();    // "Sắp xếp"
    void mnuDoiChiClick();    // "Đổi chi"
    void mnuXepXongClick();   // "Xếp xong"
    void mnuXepLaiClick();    // "Xếp lại"
    void mnuBaoMauBinhClick();

    // --- what tests and the benchmark read
    static int seatPosition(int seat, int mySeat, bool seated, int playerCount);  // the rotation, before collisions
    static const char* handTypePicture(int type);                                  // row labels; "" for none
    static const char* resultTypePicture(int type);                                // results; "" for none
    static const char* specialPicture(int code);
    static float slotRotation(int slot);

    const platform::CountedList<BINH_PlayerData>& players() const { return m_vPlayers; }
    const std::vector<BINH_UserLayout*>& seats() const { return m_vUserLayouts; }
    std::vector<BINH_Card*> ownHand() const;                 // slot order; empty unless dealt while seated
    const std::vector<int>& cardIds() const { return m_vCardIds; }
    const std::vector<std::string>& chatHistory() const { return m_vChatHistory; }
    const std::vector<BINH_FinishRow>& finishData() const { return m_vFinishData; }
    const std::array<std::optional<int32_t>, 4>& moneyChange() const { return m_vMoneyChange; }
    const std::vector<platform::Point2>& dealPositions(int position) const { return m_vDealPositions[position]; }
    BINH_BaoMauBinhLayer* declarationPopup() const { return m_pDeclarePopup.get(); }
    BINH_Card* selectedCard() const { return m_pSelectedCard.get(); }
    bool isPlaying() const { return m_bPlaying; }
    bool isViewer() const { return m_bViewer; }
    bool isHost() const { return m_bHost; }
    bool canArrange() const { return m_bCanArrange; }
    bool isDeclared() const { return m_bDeclared; }
    bool leavesAfterHand() const { return m_bLeaveAfterHand; }
    int sortMode() const { return m_iSortMode; }
    double minBet() const { return m_dMinBet; }
    double maxBet() const { return m_dMaxBet; }
    platform::PushButton* button(const std::string& name) const;  // "start", "sort", "swap", "redo", "done", "declare", "back", "invite1".."invite3"
    platform::TextLabel* titleLabel() const { return m_pLblTitle; }
    platform::TextLabel* infoLabel() const { return m_pLblInfo; }
    platform::TextLabel* tourClock() const { return m_pTourClock; }
    platform::ViewElement* cardLayer() const { return m_pCardLayer.get(); }
    platform::ViewElement* toast() const { return m_pToast.get(); }

    void update(float dt) override;
    void onExit() override;
    const char* typeName() const override { return "BINH_GameScene"; }

protected:
    ~BINH_GameScene() override;

private:
    // --- life
    void relayout();
    void registerNotification();
    void unRegisterNotification();
    void initScene();
    void resetValue();
    void clearUserLayout();
    void removeAllSprite();
    void onBackToLobby();
    void openPopup(BasePopup* popup);
    void closeDeclaration();

    // --- table state
    void onUserData(BINH_UserData* record);
    void onReconnect(BINH_UserData* record);
    void takePlayers(BINH_UserData* record);       // the players that fit the table, own first
    void setPosPlayer();
    void buildSeats(bool rejoin);
    void showNewConfig(int32_t bet, int32_t seconds, bool countAces);
    void showInviteButton(int count);
    void setVisiblePlayButton(bool visible);
    void showToast(const std::string& text, float seconds);
    void hideToast();
    void onError(ErrorData* record);
    void onPublicMsg(platform::CountedObject* record);
    void onTimeTour(platform::CountedObject* record);
    void initTour();
    void setTimeTour();
    void afterCaptured(bool success);

    // --- the hand
    void onSendCardList(BINH_SendCardList* record);
    void onDealCards(const std::vector<int16_t>& ids);
    void onFinishDealingCards(unsigned hand);
    void addCardsTouchHandler();
    void removeCardsTouchHandler();
    bool onCardTouchBegan(BINH_Card* card, const platform::Touch& touch);
    void onCardTouchMoved(const platform::Touch& touch);
    void onCardTouchEnded(const platform::Touch& touch, bool cancelled);
    void swapCard(BINH_Card* a, BINH_Card* b);
    void resetZOrders();
    void verifyHand();
    void setNameHand(int front, int middle, int back);
    void removeTypeHand();
    float ownRowsLeft() const;  // the left edge of the own rows at the arranging size
    void lockArrangement();
    void scaleOwnPanel(float scale);               // in 0.2 s, replacing any growth under way
    void onXepXong(BINH_XepXongData* record);
    void onMauBinh(BINH_MauBinhData* record);
    void onFulltime();
    platform::ViewElement* ownPanel() const;
    platform::ViewElement* ownOverlay() const;
    int indexOfSfsId(int32_t sfsId) const;

    // --- the end of the hand
    void onUserDataEnd(BINH_UserDataEnd* record);
    void onShowEndGame(BINH_ShowEndGameData* record);
    void onShowEndGameResult();
    void showHand(const std::vector<int>& ids, size_t listIndex, int position, int row);
    void showHandResult(int type, int position, int row);
    void showChiResult(int32_t value, int position, int row);
    void showSpecialHand(const std::string& name, const std::vector<int>& ids, int position, size_t listIndex, float seconds);
    void showMoney(int position);
    platform::Point2 centrePoint(int position) const;
    void later(double seconds, std::function<void()> step);  // a scene motion, dropped with the hand

    BINH_TableSeams& seams() const { return BINH_TableSeams::instance(); }

    // --- table state
    platform::Retained<BINH_UserData> m_pUserData;
    platform::CountedList<BINH_PlayerData> m_vPlayers;
    std::vector<BINH_UserLayout*> m_vUserLayouts;              // children, kept by the tree
    std::array<std::vector<platform::Retained<BINH_Card>>, 4> m_vCards;
    std::vector<platform::Retained<platform::TouchListener>> m_vCardListeners;
    std::vector<int> m_vCardIds;
    std::array<std::vector<platform::Point2>, 4> m_vDealPositions;
    std::array<std::vector<platform::Point2>, 4> m_vResultPositions;
    std::array<platform::Point2, 4> m_vChatPositions;
    std::vector<std::string> m_vChatHistory;
    std::vector<BINH_FinishRow> m_vFinishData;
    std::array<std::optional<int32_t>, 4> m_vMoneyChange;      // none where nobody sits
    bool m_bHost = false;
    bool m_bPlaying = false;
    bool m_bViewer = true;
    bool m_bTouching = false;
    bool m_bDragging = false;
    bool m_bCanArrange = false;
    bool m_bSortReady = false;
    bool m_bHasSummary = false;
    bool m_bDeclared = false;
    bool m_bLeaveAfterHand = false;
    bool m_bOwnHandDealt = false;      // 13 own cards laid at the own seat while seated, this hand
    bool m_bOwnHandKnown = false;      // every one a distinct real card: only then arranged or sent
    bool m_bAwaitingDone = false;      // "Xếp xong" sent, no answer yet
    bool m_bLeaving = false;
    int32_t m_iMySeat = -1;
    int32_t m_iSortMode = 2;
    int32_t m_iArrangeSeconds = -1;
    int32_t m_iBet = -1;
    int32_t m_iTurnSeconds = -1;
    bool m_bCountAces = false;
    bool m_bLocked = false;
    double m_dMaxBet = -1;
    double m_dMinBet = -1;
    unsigned m_iHand = 0;              // bumped whenever the hand on the table is dropped
    platform::Retained<BINH_Card> m_pSelectedCard;
    platform::Retained<BINH_Card> m_pDropCard;
    platform::Point2 m_ptTouchStart;
    platform::Point2 m_ptDragOffset;
    float m_fBgScale = 1.0f;
    std::string m_sCapturePath;
    platform::Retained<platform::ViewElement> m_pToast;
    platform::Retained<BINH_BaoMauBinhLayer> m_pDeclarePopup;
    platform::Retained<platform::ViewElement> m_pChatPanel;

    // --- display elements, children kept by the tree (the card layer also by the scene)
    platform::Retained<platform::ViewElement> m_pCardLayer;
    platform::TextLabel* m_pTourClock = nullptr;
    platform::ViewElement* m_pSettingMenu = nullptr;
    platform::PushButton* m_pBtnBack = nullptr;
    platform::PushButton* m_pBtnStart = nullptr;
    platform::PushButton* m_pBtnInvite1 = nullptr;
    platform::PushButton* m_pBtnInvite2 = nullptr;
    platform::PushButton* m_pBtnInvite3 = nullptr;
    platform::PushButton* m_pBtnSort = nullptr;
    platform::PushButton* m_pBtnSwapRows = nullptr;
    platform::PushButton* m_pBtnRedo = nullptr;
    platform::PushButton* m_pBtnDone = nullptr;
    platform::PushButton* m_pBtnDeclare = nullptr;
    platform::TextLabel* m_pLblTitle = nullptr;
    platform::TextLabel* m_pLblInfo = nullptr;
    platform::TextLabel* m_pLblStatus = nullptr;           // while the own cards are unknown
    platform::Picture* m_pLockIcon = nullptr;

    platform::CancelToken m_token;
};
