// The hub and the in-app item list drawn headless, as a player first sees them.
#include "tests/store/StoreFixture.h"

#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/store/DecodedImage.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/TickBox.h"
#include "store/ChooseTypeNetwork.h"
#include "store/ItemNapChip.h"
#include "store/VisaPopup.h"

namespace {

// The store's pictures at the sizes of the app's art, in colours of their own.
void addStoreArt()
{
    const struct {
        const char* name;
        int width, height;
        uint8_t shade;
    } art[] = {
        {"chip_logo.png", 60, 60, 0xd0}, {"bg_iap.png", 680, 480, 0x58}, {"item_iap.png", 300, 120, 0xa0},
        {"btn_close.png", 50, 50, 0xe0},
    };
    for (const auto& a : art) {
        platform::DecodedImage image;
        image.width = a.width;
        image.height = a.height;
        image.rgba.assign(static_cast<size_t>(a.width) * a.height * 4, a.shade);
        platform::TextureStore::instance().addImage(a.name, std::move(image));
    }
}

class StoreScreenshotTest : public StoreFixture {};

}  // namespace

TEST_F(StoreScreenshotTest, TheHubAndTheItemList)
{
    platform::RenderServices::install();
    addStoreArt();
    auto renderer = platform::TreeRenderer::offscreen(*test.host().view());
    ASSERT_TRUE(renderer);
    test.host().setRenderer(renderer);
    const std::filesystem::path dir = platform::testing::shotFolder("store");

    openHub();
    ASSERT_TRUE(waitForSmsOptions());
    test.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(test, (dir / "top-up-hub.png").string()), 8u) << "a real picture, not a blank frame";

    tapRow(NapChipLayer::kSmsRow);
    test.advance(0.5);
    ChooseTypeNetwork* sms = test.findByType<ChooseTypeNetwork>();
    ASSERT_NE(sms, nullptr);
    EXPECT_GT(platform::testing::captureScreen(test, (dir / "sms-form.png").string()), 8u);
    ASSERT_TRUE(test.tap(sms->getCheckViettel()));
    ASSERT_TRUE(test.tap(sms->getOkButton()));
    ASSERT_TRUE(test.pumpUntil([] { return StoreService::instance().syntaxRequestsInFlight() == 0; }));
    test.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(test, (dir / "sms-question.png").string()), 8u);
    for (AlertPopup* box : boxes())
        box->onClose();
    test.advance(0.5);

    StoreService::instance().awaitServerAnswer("client_cashin");  // as a sent scratch card leaves it
    test.frame();
    EXPECT_GT(platform::testing::captureScreen(test, (dir / "awaiting-answer.png").string()), 8u);
    StoreService::instance().reset();
    test.screen()->removeChildByTag(StoreService::kStatusTag);

    tapRow(NapChipLayer::kCardRow);
    ASSERT_TRUE(test.pumpUntil([this] { return test.findByType<VisaPopup>() != nullptr; }));
    test.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(test, (dir / "in-app-items.png").string()), 8u);

    test.host().end();
    test.frame();
    platform::ScreenCapture::instance().reset();
    platform::RenderServices::uninstall();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}
