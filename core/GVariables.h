#pragma once

#include <cstdint>
#include <string>

#include "core/GameServerData.h"
#include "core/NewsData.h"
#include "net/SFSUserInfoData.h"
#include "platform/base/CountedList.h"

// The global state of one run. Main thread only; nothing in it is persisted.
class GVariables {
public:
    // --- build and start-up
    static double m_version;               // this build's version
    static bool m_bStartApp;               // automatic sign-in is still allowed in this run
    static int32_t indexPartner;           // index into the version file's arrays
    static bool m_bCheckNetworked;         // the connectivity probe has succeeded
    static bool m_bGetConfig;              // the remote configuration has been loaded
    static bool m_bShowMoney;              // payment features are shown

    // --- packages
    static std::string m_appPackagePocker;
    static std::string m_appPackageChan;
    static std::string m_appPackageName;
    static std::string m_sAppPackage;      // Java activity package; the version file's "npck"

    // --- tournament
    static int32_t tourStatus;             // 1 while a tournament runs, else -1
    static double timeTour;                // seconds left in it

    // --- navigation flags
    static bool m_bSwitchZone;             // on the coming connection loss, sign in to the chosen zone
    static bool m_bBackFromLobby;          // the zone chooser keeps the connection
    static bool m_bBackRoom;               // just left a table: the lobby rejoins its room

    // --- who is signed in
    static std::string m_sSid;             // never logged
    static std::string m_sUserName;
    static int32_t m_iSfsId;               // own user id inside the game server
    static int32_t m_iPellavoId;           // portal account id (avatar id)
    static int32_t m_iTypeLogin;           // 0 account, 1 Facebook, 2 device
    static std::string m_sDeviceID;
    static std::string m_sFacebookToken;
    static SFSUserInfoData* selfInfo;      // the own record; the pointer never changes

    // --- where the player is
    static std::string m_idCurrentGame;    // "TALA", "BINH", "SAM", "TLMN", "XITO", "COTUONG", "COUP"
    static int32_t m_IdAppNapChip;         // app id of the chosen game
    static int32_t m_iCurrentGame;         // index in m_vGameServerData
    static int32_t m_iCurrentZone;         // 0 "Tập sự", 1 "Đại gia", 2 "VIP", 3 "Giải đấu"
    static std::string m_sDomain;
    static std::string m_sTableName;
    static std::string m_sCurrentTable;
    static std::string m_sCurrentRoom;
    static std::string m_sPassJoinRoom;
    static int32_t m_iNumUser;             // players at the Mậu binh table
    static double m_Marka;                 // prepaid-currency balance

    // --- remote configuration and news
    static platform::CountedList<GameServerData>* m_vGameServerData;  // replaced by each configuration that names a game
    static platform::CountedList<NewsData>* m_vNewsData;
};
