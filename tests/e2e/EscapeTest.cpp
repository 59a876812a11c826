// The back key (Escape) in a signed-in session against the window's peers: with popups open it
// closes the topmost alone, in the lobby, over the store's hub and at a table with the chat open.
#include <gtest/gtest.h>

#include "games/sam_tlmn/SheddingButtonBarTop.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "store/NapChipLayer.h"
#include "store/PopupNapThe.h"
#include "tests/e2e/RoadFixture.h"
#include "ui/ChatLayer.h"

namespace {

using roadtest::RoadTest;

}  // namespace

TEST_F(RoadTest, EscapeClosesTheTopmostPopupAloneInTheLobbyTheStoreAndAtATable)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));

    // The store: a form over the hub over the lobby.
    lobby()->onNapChipPress();
    test.advance(0.5);
    auto* hub = test.findByType<NapChipLayer>();
    ASSERT_NE(hub, nullptr);
    hub->onItemNapChip("NẠP BẰNG THẺ VIETTEL");
    test.advance(0.5);
    ASSERT_NE(test.findByType<PopupNapThe>(), nullptr);

    test.pressBack();
    test.advance(0.5);
    EXPECT_EQ(test.findByType<PopupNapThe>(), nullptr) << "the form, the topmost";
    EXPECT_NE(test.findByType<NapChipLayer>(), nullptr) << "the hub stays";
    EXPECT_EQ(scene(), kSceneLobby);

    test.pressBack();
    test.advance(0.5);
    EXPECT_EQ(test.findByType<NapChipLayer>(), nullptr);
    EXPECT_EQ(scene(), kSceneLobby) << "the lobby stays while a popup took the key";
    EXPECT_TRUE(sent("client_cashin").empty());

    // A table with the chat open: the key closes the chat and the table stays.
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneTlmn));
    auto* table = test.findByType<TLMN_GameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table->getPlayerList().size() == 2; })) << boxTexts();
    ASSERT_TRUE(test.tap(table->getTopBar()->getChatButton()));
    test.advance(0.5);
    ASSERT_NE(test.findByType<ChatLayer>(), nullptr);

    test.pressBack();
    test.advance(0.5);
    EXPECT_EQ(test.findByType<ChatLayer>(), nullptr);
    EXPECT_EQ(scene(), kSceneTlmn);
    EXPECT_EQ(test.findByType<TLMN_GameScene>(), table) << "not left for the lobby";
    EXPECT_TRUE(openBoxes().empty()) << "no leaving question as well: " << boxTexts();
}
