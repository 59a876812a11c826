#pragma once

#include <string>

#include "hall/ButtonBottomDelegate.h"
#include "hall/ButtonTopDelegate.h"
#include "core/LoadingDelegate.h"
#include "hall/TableLobbyDelegate.h"
#include "net/InviteData.h"
#include "net/RemindData.h"
#include "net/SFSRoomData.h"
#include "net/SFSTableData.h"
#include "platform/base/CountedList.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"
#include "ui/PassLockLayerDelegate.h"

namespace platform {
class CountedObject;
class Screen;
class ScrollPane;
}  // namespace platform

class BasePopup;
class Loading;
class TableLobby;

// Scene 6: the tables of one lobby room as a two-row grid that scrolls
// sideways. After a zone choice it reconnects and signs in to the chosen zone;
// a tap, quick play, an invitation or a reconnect offer joins a table, and the
// room join opens the game's table screen.
class LobbyScene : public platform::Sheet, public ButtonTopDelegate, public ButtonBottomDelegate,
                   public TableLobbyDelegate,
                   public AlertDelegate,
                   public LoadingDelegate,
                   public PassLockLayerDelegate {
public:
    static platform::Screen* createScene();
    LobbyScene();                                         // builds the screen; screenOf holds it

    // --- joining
    void onJoinTable(const std::string& name, bool locked, const std::string& password) override;
    void acceptInputLock(const std::string& password) override;
    void cancelInputLock() override {}
    void loginToZone();                                   // connect to zone 0's server of the current game
    void joinRoomCho();                                   // back into the lobby room
    void requestGetInfoUser(int32_t serverUserId);

    // --- the hall bars' operations (the bars call these)
    void onChoiNgayPress() override;
    void onRankPress() override;
    void onRefreshPress() override;
    void onHistoryPress() override;
    void onSettingPress() override;
    void onNapChipPress() override;

    // --- the hall bars
    platform::ViewElement* getTopBar() const { return m_pTopBar; }
    platform::ViewElement* getBottomBar() const { return m_pBottomBar; }
    const platform::CountedList<SFSRoomData>& getRooms() const { return m_vRooms; }  // for the top bar's initRoom

    void onOpenPopup(BasePopup* popup, int zOrder);       // made with new: the screen takes that reference
    static int tableScene(const std::string& gameId);     // the table screen of a game, 0 for none
    static void IAPCallback(const std::string& message, int code);  // the purchase result, any thread

    // --- parts, for tests
    platform::ScrollPane* tablePane = nullptr;            // children, kept by the tree
    Loading* loading = nullptr;
    platform::CountedList<TableLobby> tiles;
    platform::CountedList<SFSTableData> tableData;
    platform::Retained<SFSTableData> inviteTable;
    platform::Retained<RemindData> reconnectRecord;       // the offer on screen; its box reads it on OK
    bool loginErrorShown = false;
    bool purchasing = false;

    // --- hooks
    void onInviteConfirm(platform::CountedObject* data) override;
    void onCheckReconnectConfirm(platform::CountedObject* data) override;
    void onDisconnectConfirm() override;
    void onLoginErrorConfirm() override;
    void onLoadingError() override;
    void onKeyReleased(int keyCode) override;
    void onExit() override;
    void update(float dt) override;

    const char* typeName() const override { return "LobbyScene"; }

protected:
    ~LobbyScene() override;

private:
    void initScreen();
    void registerNotifications();
    void unregisterNotifications();
    void refreshBottomBar();
    void refreshTopBarRooms();
    void onLobbyHandler(platform::CountedObject* object);
    void onGetInvite(platform::CountedObject* object);
    void onCheckReconnect(platform::CountedObject* object);
    void onGetInfoPlayer(platform::CountedObject* object);
    void onError(platform::CountedObject* object);
    void onLoginError(platform::CountedObject* object);
    void onConnectionLost();
    void onRoomJoin();
    void onIAPDone(bool succeeded);
    void showBox(const std::string& message);
    void openPassLock();
    void layOutGrid(const platform::Extent2& tile);      // rows and tile scale, from the first tile and the bars
    size_t tilesInView() const;                           // tiles the grid shows at its scroll offset
    void showTablesInView();                              // makes the tiles in view and fills every tile
    void clearTables();

    platform::ViewElement* m_pTopBar = nullptr;           // children, kept by the tree
    platform::ViewElement* m_pBottomBar = nullptr;
    platform::CountedList<SFSRoomData> m_vRooms;
    std::string m_sShownRoom;                             // the room whose tables are shown; "" for none
    platform::Extent2 m_viewSize;
    platform::Extent2 m_tile;                             // a tile as scaled: the grid's pitch
    float m_fTileScale = 1;
    float m_fRowY[2] = {0, 0};                            // the bottom edges of the upper and lower row
    bool m_bGridLaidOut = false;
};
