#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "games/xito/XITO_ChangeSettingData.h"
#include "games/xito/XITO_PlayerData.h"
#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"
#include "ui/ChatLayerDelegate.h"
#include "ui/InfoPlayerDelegate.h"
#include "ui/ToastDelegate.h"

class XITO_ButtonUI;
class XITO_McUser;
class XITO_Muavao;
class XITO_Setting;
class XITO_TongKet;
namespace platform {
class PushButton;
class Screen;
class TextLabel;
}  // namespace platform

// The Xì tố table, scene 15. The server deals, keeps the pot and ranks the
// hands; the table mirrors its messages, keeps running totals for the labels
// and the bet panel, and offers the player's actions. There is no client
// time-out: a turn that runs out sends nothing.
class XITO_GameScene : public platform::Sheet,
                       public AlertDelegate,
                       public ChatLayerDelegate,
                       public InfoPlayerDelegate,
                       public ToastDelegate {
public:
    static platform::Screen* createScene();

    // --- shared by the table's classes
    static bool isSpec;   // the own client is not seated
    static bool playing;  // a hand is running at the table
    static platform::Retained<XITO_ChangeSettingData> config;  // never empty; time 0 and bet 0 until a table says

    static constexpr int kTourTag = 200;
    static constexpr int kChatTag = 101;
    static constexpr int kBoxTag = 98;
    static constexpr size_t kChatLines = 50;
    static const char* const kTourEnded;

    XITO_GameScene();

    // --- seats
    XITO_McUser* GetUserBySFS(int32_t userId) const;  // the first visible seat with that player
    void LoadUser();
    static int relativePosition(int seat, int ownSeat) { return ((seat - ownSeat) % 5 + 5) % 5; }

    // --- listeners
    void onBackConfirm() override;
    void onDisconnectConfirm() override;
    void onJoinRoomErrorConfirm() override;  // kind 12: the table is dead, back to the lobby
    void onSendChat(const std::string& text) override;
    void onRemoveToast() override;

    // --- what tests and the menu read
    void onExit() override;
    void update(float dt) override;
    void UnregisterNotification();
    void showToast(const std::string& text);
    void onTour();
    void setTimeTour();
    void requestTimeTour();
    void afterCaptured(bool ok, const std::string& path);
    static std::string captureName(int second, int minute, int hour, int day, int month);  // month 0..11

    // --- state (members as the table keeps them)
    bool m_bJoinedMidHand = false;
    bool m_bLeaveAfterHand = false;
    platform::TextLabel* m_pTourLabel = nullptr;           // children, kept by the tree
    std::array<platform::ViewElement*, 6> m_aSheets{};     // background, sit buttons, seats, controls, spare, popups
    platform::Retained<XITO_PlayerData> m_pMyData;
    platform::CountedList<XITO_PlayerData> m_vPlayers;
    platform::CountedList<XITO_PlayerData> m_vWaitingSeats;  // others who sat while a hand ran, seated at the restart
    std::array<platform::PushButton*, 5> m_aSitButtons{};
    std::array<platform::PushButton*, 5> m_aInviteButtons{};
    std::array<XITO_McUser*, 5> m_aSeats{};
    int32_t m_iToastCount = 0;
    int32_t m_iOwnerId = -1;
    double m_dRoundTotal = -1;
    double m_dPot = -1;
    double m_dHighestBet = -1;
    double m_dToCall = -1;
    int32_t m_iOwnerUserId = -1;
    XITO_ButtonUI* m_pButtonUI = nullptr;
    XITO_Muavao* m_pMuavao = nullptr;
    XITO_Setting* m_pSetting = nullptr;
    XITO_TongKet* m_pTongKet = nullptr;
    std::vector<std::string> m_vChatHistory;
    std::vector<std::pair<int32_t, double>> m_vDealChips;  // (user id, chips) at the hand's deal

    const char* typeName() const override { return "XITO_GameScene"; }

private:
    void InitGame();
    void RegisterNotificationResponse();
    void attachControls();
    void openBox(const std::string& text, int32_t kind = 0, int tag = platform::ViewElement::kNoTag);
    void leaveToLobby();            // observations off, back-room flag, scene 6; the caller returns at once
    bool handIgnored() const { return isSpec || m_bJoinedMidHand; }
    int ownSeat() const;
    void seatPlayer(XITO_PlayerData* player);

    // --- handlers
    void JoinTable(platform::CountedObject* o);
    void SetConfig(platform::CountedObject* o);
    void SetMaxMin(platform::CountedObject* o);
    void SitDown(platform::CountedObject* o);
    void ShowInvite(platform::CountedObject* o);
    void Start(platform::CountedObject* o);
    void PickTay(platform::CountedObject* o);
    void LatTay(platform::CountedObject* o);
    void Draw(platform::CountedObject* o);
    void Fold(platform::CountedObject* o);
    void NextTurn(int32_t userId);
    void Theo(platform::CountedObject* o);
    void Bet(platform::CountedObject* o);
    void Finish(platform::CountedObject* o);
    void ResetGame();
    void Kick();
    void Error(platform::CountedObject* o);
    void OnPublicChat(platform::CountedObject* o);
    void onGetInfoPlayer(platform::CountedObject* o);
    void onGetTour(platform::CountedObject* o);

    // --- menu
    void onMenuSetting();
    void onMenuLeave();
    void onCapture();
    void onChat();

    bool m_bDeadTable = false;      // the server refused the keep-alive: OK on its box goes to the lobby
    platform::CancelToken m_token;  // screenshot replies after the table is gone are dropped
};
