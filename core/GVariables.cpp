/*
 * Gives the global state its storage and its values before sign-in and configuration. Members are
 * initialised from top to bottom within this file, but the order against other source files is not
 * fixed, so static initialisers elsewhere must not read them.
 */
#include "core/GVariables.h"

double GVariables::m_version = 4.3;
bool GVariables::m_bStartApp = true;
int32_t GVariables::indexPartner = 0;
bool GVariables::m_bCheckNetworked = false;
bool GVariables::m_bGetConfig = false;
bool GVariables::m_bShowMoney = false;

std::string GVariables::m_appPackagePocker = "com.quellwork.sablepoint";
std::string GVariables::m_appPackageChan = "com.quellwork.velmarin";
std::string GVariables::m_appPackageName = "com.quellwork.ludora";
std::string GVariables::m_sAppPackage = "com.quellwork.ludora";

int32_t GVariables::tourStatus = -1;
double GVariables::timeTour = 0;

bool GVariables::m_bSwitchZone = false;
bool GVariables::m_bBackFromLobby = false;
bool GVariables::m_bBackRoom = false;

std::string GVariables::m_sSid;
std::string GVariables::m_sUserName;
int32_t GVariables::m_iSfsId = 0;
int32_t GVariables::m_iPellavoId = 0;
// 0 is also the value for an account sign-in, so it does not show whether anybody has signed in.
int32_t GVariables::m_iTypeLogin = 0;
std::string GVariables::m_sDeviceID;
std::string GVariables::m_sFacebookToken;
// Made at load and never freed: screens read it until the process ends.
SFSUserInfoData* GVariables::selfInfo = new SFSUserInfoData();

std::string GVariables::m_idCurrentGame;
int32_t GVariables::m_IdAppNapChip = 0;
// Starts at 0 while the server list is still empty, so it is a valid index only once that list has
// been filled.
int32_t GVariables::m_iCurrentGame = 0;
int32_t GVariables::m_iCurrentZone = 0;
std::string GVariables::m_sDomain = "orvanta";
std::string GVariables::m_sTableName;
std::string GVariables::m_sCurrentTable;
std::string GVariables::m_sCurrentRoom;
std::string GVariables::m_sPassJoinRoom;
int32_t GVariables::m_iNumUser = 0;
double GVariables::m_Marka = 0;

platform::CountedList<GameServerData>* GVariables::m_vGameServerData = new platform::CountedList<GameServerData>();
platform::CountedList<NewsData>* GVariables::m_vNewsData = new platform::CountedList<NewsData>();
