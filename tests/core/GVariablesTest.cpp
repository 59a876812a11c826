/*
 * Compares the static members of GVariables with literal start values, texts in one table and
 * numbers in another. Each table row carries the member's name, its value and the expected value,
 * and one loop per table does the comparing. Nothing is set or restored here, so a changed default
 * in the library has to be matched by its row.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GVariables.h"

// Every member as the library is loaded. This runs before any other test of
// this executable touches the state (it is the only test here that reads it).
TEST(GVariables, InitialValues)
{
    // The actual column is a std::string, so each row holds a copy taken when the table is built.
    // The name column serves only to label a failure.
    const struct {
        const char* member;
        std::string actual;
        std::string expected;
    } texts[] = {
        {"m_appPackagePocker", GVariables::m_appPackagePocker, "com.quellwork.sablepoint"},
        {"m_appPackageChan", GVariables::m_appPackageChan, "com.quellwork.velmarin"},
        {"m_appPackageName", GVariables::m_appPackageName, "com.quellwork.ludora"},
        {"m_sAppPackage", GVariables::m_sAppPackage, "com.quellwork.ludora"},
        {"m_sDomain", GVariables::m_sDomain, "orvanta"},
        {"m_sPassJoinRoom", GVariables::m_sPassJoinRoom, ""},
        {"m_sFacebookToken", GVariables::m_sFacebookToken, ""},
        {"m_idCurrentGame", GVariables::m_idCurrentGame, ""},
        {"m_sSid", GVariables::m_sSid, ""},
        {"m_sUserName", GVariables::m_sUserName, ""},
        {"m_sTableName", GVariables::m_sTableName, ""},
        {"m_sCurrentTable", GVariables::m_sCurrentTable, ""},
        {"m_sCurrentRoom", GVariables::m_sCurrentRoom, ""},
        {"m_sDeviceID", GVariables::m_sDeviceID, ""},
        {"selfInfo->name", GVariables::selfInfo->name, ""},
    };
    // EXPECT rather than ASSERT keeps the loop going, so one run reports every text that differs.
    for (const auto& t : texts) {
        SCOPED_TRACE(t.member);
        EXPECT_EQ(t.actual, t.expected);
    }

    // One double column serves flags, integers and sizes alike. The casts are needed because brace
    // initialisation refuses to turn a non-constant integer into a double; the literals pass
    // because they are constants that fit exactly.
    const struct {
        const char* member;
        double actual;
        double expected;
    } numbers[] = {
        {"m_version", static_cast<double>(GVariables::m_version), 4.3},
        {"m_bStartApp", static_cast<double>(GVariables::m_bStartApp), 1},
        {"tourStatus", static_cast<double>(GVariables::tourStatus), -1},
        {"timeTour", static_cast<double>(GVariables::timeTour), 0},
        {"indexPartner", static_cast<double>(GVariables::indexPartner), 0},
        {"m_bCheckNetworked", static_cast<double>(GVariables::m_bCheckNetworked), 0},
        {"m_bGetConfig", static_cast<double>(GVariables::m_bGetConfig), 0},
        {"m_bSwitchZone", static_cast<double>(GVariables::m_bSwitchZone), 0},
        {"m_bBackFromLobby", static_cast<double>(GVariables::m_bBackFromLobby), 0},
        {"m_IdAppNapChip", static_cast<double>(GVariables::m_IdAppNapChip), 0},
        {"m_Marka", static_cast<double>(GVariables::m_Marka), 0},
        {"m_bBackRoom", static_cast<double>(GVariables::m_bBackRoom), 0},
        {"m_iNumUser", static_cast<double>(GVariables::m_iNumUser), 0},
        {"m_iSfsId", static_cast<double>(GVariables::m_iSfsId), 0},
        {"m_iPellavoId", static_cast<double>(GVariables::m_iPellavoId), 0},
        {"m_iCurrentZone", static_cast<double>(GVariables::m_iCurrentZone), 0},
        {"m_iCurrentGame", static_cast<double>(GVariables::m_iCurrentGame), 0},
        {"m_iTypeLogin", static_cast<double>(GVariables::m_iTypeLogin), 0},
        {"m_bShowMoney", static_cast<double>(GVariables::m_bShowMoney), 0},
        {"selfInfo->money", GVariables::selfInfo->money, 0},
        {"selfInfo->serverUserId", static_cast<double>(GVariables::selfInfo->serverUserId), 0},
        {"m_vGameServerData size", static_cast<double>(GVariables::m_vGameServerData->size()), 0},
        {"m_vNewsData size", static_cast<double>(GVariables::m_vNewsData->size()), 0},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.member);
        // The comparison allows 4 units in the last place. That is tight enough for m_version to
        // need double precision: 4.3 stored as a float widens to about 4.30000019 and would fail.
        EXPECT_DOUBLE_EQ(n.actual, n.expected);
    }
    EXPECT_NE(GVariables::selfInfo, nullptr);
}
