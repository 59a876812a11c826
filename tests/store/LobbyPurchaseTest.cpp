// The lobby's side of a purchase: its loading give-up frees the item list again.
#include "core/Loading.h"
#include "core/NativeEntry.h"
#include "hall/LobbyScene.h"
#include "platform/device/JavaBridge.h"
#include "store/ItemNapChip.h"
#include "store/ItemVisa.h"
#include "store/NapChipLayer.h"
#include "store/StoreService.h"
#include "store/VisaPopup.h"
#include "tests/hall/LobbyRoadFixture.h"

namespace {

// Drives one purchase from the lobby with a stubbed payment method. The overlay and the purchase
// keep separate states: a timeout clears the first, while the second waits for the native
// callback.
class LobbyPurchaseTest : public LobbyRoadFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since web, used two lines down, comes from the
        // fixture.
        LobbyRoadFixture::SetUp();
        SFSConnection::setRequestTap([](const std::string&, const platform::ParamObject::Ptr&) {});
        Settings::instance().m_sItemListBase = web->baseUrl();
        Settings::instance().m_sSmsTopupBase = web->baseUrl();
        enter(kSceneLobby);
    }
    void TearDown() override
    {
        StoreService::instance().reset();
        platform::JavaBridge::instance().clear();
        LobbyRoadFixture::TearDown();
    }
    LobbyScene* lobby() const { return test.findByType<LobbyScene>(); }
};

}  // namespace

TEST_F(LobbyPurchaseTest, TheLobbysGiveUpHidesItsOverlayButThePurchaseWaitsForItsAnswer)
{
    int calls = 0;
    platform::JavaBridge::instance().registerStaticMethod(GVariables::m_sAppPackage + ".AppActivity", "paymentIAP",
                                                          "(Ljava/lang/String;)V",
                                                          [&calls](const std::vector<std::string>&) { ++calls; });
    // With the overlay hidden beforehand, seeing it again after the press can be put down to the
    // purchase.
    lobby()->loading->hideLoading();
    lobby()->onNapChipPress();
    auto* hub = dynamic_cast<NapChipLayer*>(lobby()->getChildByTag(NapChipLayer::kTag));
    ASSERT_NE(hub, nullptr);
    test.advance(0.5);
    hub->onItemNapChip(NapChipLayer::kCardRow);
    ASSERT_TRUE(test.pumpUntil([this] { return test.findByType<VisaPopup>() != nullptr; }));
    VisaPopup* popup = test.findByType<VisaPopup>();
    popup->onItemVisa(popup->getItems()[0]->getKey());
    // Checked without advancing a frame: the payment method is called inside onItemVisa itself.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lobby()->purchasing);
    EXPECT_TRUE(lobby()->loading->isVisible());
    EXPECT_FALSE(popup->getItems()[0]->isEnabled());

    // Just past the overlay's time limit. The lobby's purchasing flag drops here, yet the popup's
    // own pending flag stays set and keeps its items disabled.
    test.advance(10.1);
    EXPECT_FALSE(lobby()->purchasing);
    EXPECT_FALSE(lobby()->loading->isVisible());
    EXPECT_EQ(test.findByType<AlertPopup>(), nullptr) << "the give-up of a purchase stays silent";
    EXPECT_TRUE(popup->isPurchasePending()) << "the answer may still come";
    EXPECT_FALSE(popup->getItems()[0]->isEnabled());
    popup->onItemVisa(popup->getItems()[1]->getKey());
    EXPECT_EQ(calls, 1) << "no second purchase over the first";

    std::vector<std::string> requests;
    // Recording starts just before the late answer, so commands sent earlier while entering the
    // lobby or opening the hub cannot upset the exact comparison at the end.
    SFSConnection::setRequestTap([&requests](const std::string& command, const platform::ParamObject::Ptr&) {
        requests.push_back(command);
    });
    NativeEntry::IAPCallback("receipt", 1);
    // The callback's result is looked at after one frame, by which time it must have reached the
    // popup.
    test.frame();
    EXPECT_FALSE(popup->isPurchasePending());
    EXPECT_TRUE(popup->getItems()[0]->isEnabled());
    EXPECT_EQ(requests, std::vector<std::string>{"info_player"}) << "the late success still refreshes the balance";
}
