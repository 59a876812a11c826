// The hub and the in-app item list drawn headless, as a player first sees them.
#include "tests/store/StoreFixture.h"

#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/view/TickBox.h"
#include "store/ChooseTypeNetwork.h"
#include "store/ItemNapChip.h"
#include "store/ItemVisa.h"
#include "store/VisaPopup.h"

namespace {

class StoreScreenshotTest : public StoreFixture {
protected:
    // The suffix keeps the two frame sizes from overwriting each other's pictures: "sms-form"
    // becomes sms-form.png here and sms-form-wide.png in the wide run. The folder is still unset
    // at this point, so shot() gives a usable path only after the shared body has assigned it.
    explicit StoreScreenshotTest(platform::Extent2 frame = {960, 640}, const char* suffix = "")
        : StoreFixture(frame), suffix(suffix) {}
    std::string shot(const char* name) const { return (dir / (name + suffix + ".png")).string(); }
    void theHubAndTheItemList();

    std::string suffix;
    std::filesystem::path dir;
};

// Started at 16:9: the design height stays, the width grows.
class StoreWideScreenshotTest : public StoreScreenshotTest {
protected:
    StoreWideScreenshotTest() : StoreScreenshotTest({1280, 720}, "-wide") {}
};

}  // namespace

TEST_F(StoreScreenshotTest, TheHubAndTheItemList) { theHubAndTheItemList(); }
TEST_F(StoreWideScreenshotTest, TheHubAndTheItemList) { theHubAndTheItemList(); }

void StoreScreenshotTest::theHubAndTheItemList()
{
    // The services go in before the offscreen renderer is made, and the host gets that renderer
    // before the hub opens, so each screen is drawn by it from its first frame.
    platform::RenderServices::install();
    auto renderer = platform::TreeRenderer::offscreen(*test.host().view());
    ASSERT_TRUE(renderer);
    test.host().setRenderer(renderer);
    dir = platform::testing::shotFolder("store");

    openHub();
    ASSERT_TRUE(waitForSmsOptions());
    test.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(test, shot("top-up-hub")), 8u) << "a real picture, not a blank frame";

    tapRow(NapChipLayer::kSmsRow);
    test.advance(1.1);  // its fade in ends
    ChooseTypeNetwork* sms = test.findByType<ChooseTypeNetwork>();
    ASSERT_NE(sms, nullptr);
    EXPECT_GT(platform::testing::captureScreen(test, shot("sms-form")), 8u);
    ASSERT_TRUE(test.tap(sms->getCheckViettel()));
    ASSERT_TRUE(test.tap(sms->getOkButton()));
    // The tap on OK sends a request and returns at once. The question can be pictured only after
    // the answer is in, so frames are pumped until no syntax request is left.
    ASSERT_TRUE(test.pumpUntil([] { return StoreService::instance().syntaxRequestsInFlight() == 0; }));
    test.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(test, shot("sms-question")), 8u);
    for (AlertPopup* box : boxes())
        box->onClose();
    test.advance(0.5);

    StoreService::instance().awaitServerAnswer("client_cashin");  // as a sent scratch card leaves it
    test.frame();
    EXPECT_GT(platform::testing::captureScreen(test, shot("awaiting-answer")), 8u);
    // The wait is ended and its status node taken off the screen by tag, so that neither gets into
    // the item list's picture or its taps.
    StoreService::instance().reset();
    test.screen()->removeChildByTag(StoreService::kStatusTag);

    tapRow(NapChipLayer::kCardRow);
    ASSERT_TRUE(test.pumpUntil([this] { return test.findByType<VisaPopup>() != nullptr; }));
    test.advance(1.1);  // its fade in ends
    EXPECT_GT(platform::testing::captureScreen(test, shot("in-app-items")), 8u);
    // The texts are the item's, not the button's: the layout check does not hold them to the plate.
    for (ItemVisa* item : test.findByType<VisaPopup>()->getItems()) {
        const platform::Rect2 plate = item->getButton()->getWorldBoundingBox();
        for (const platform::ViewElement* text : {static_cast<const platform::ViewElement*>(item->getPrice()),
                                                  static_cast<const platform::ViewElement*>(item->getChips())}) {
            const platform::Rect2 box = text->getWorldBoundingBox();
            // Both rectangles are upright and in world coordinates, so two opposite corners inside
            // the plate put the whole text inside it.
            EXPECT_TRUE(plate.contains(box.origin) && plate.contains({box.maxX(), box.maxY()}))
                << item->getKey() << ": a text of the item leaves its plate";
        }
    }

    // Everything that draws is ended before the services under it are removed: first the host,
    // then one more frame, then the capture, and the services last.
    test.host().end();
    test.frame();
    platform::ScreenCapture::instance().reset();
    platform::RenderServices::uninstall();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}
