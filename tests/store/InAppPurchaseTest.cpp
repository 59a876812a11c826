/*
 * Follows an in-app purchase from the item list to its outcome, with the Java side replaced by
 * methods registered on the bridge. A tap sends one request, posts a start notice and turns every
 * item off; the answer, delivered in a later frame, posts a result notice and turns them on again.
 * The pending state belongs to StoreService and not to the popup, so it outlives a closed list and
 * ends with an answer or a time limit. The tests also cover late answers and a missing Java
 * method.
 */
#include "tests/store/StoreFixture.h"

#include "platform/base/DebugLog.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "store/ItemNapChip.h"
#include "store/ItemVisa.h"
#include "store/VisaPopup.h"

namespace {

// The JNI descriptor of a method that takes one String and returns nothing. The registration has
// to match it as well as the name.
constexpr const char* kOneText = "(Ljava/lang/String;)V";

class InAppPurchaseTest : public StoreFixture {
protected:
    // The item list opened from the hub's card row, against the shipped items.
    VisaPopup* openItems()
    {
        openHub();
        tapRow(NapChipLayer::kCardRow);
        // The popup opens some frames after the tap. If it does not appear in time the result is
        // null, so callers assert on it before use.
        if (!test.pumpUntil([this] { return test.findByType<VisaPopup>() != nullptr; }))
            return nullptr;
        test.advance(0.5);  // the pop-in
        return test.findByType<VisaPopup>();
    }
    // One flag for each item, in item order, so a test can compare the state of the whole list in
    // one line.
    std::vector<bool> enabled(VisaPopup* popup) const
    {
        std::vector<bool> on;
        for (ItemVisa* item : popup->getItems())
            on.push_back(item->isEnabled());
        return on;
    }
    std::vector<std::string> purchases() const
    {
        std::vector<std::string> texts;
        // The outbox also holds calls to other Java methods, so only the payment ones are picked
        // out, in the order they were sent.
        for (const auto& [method, text] : outbox())
            if (method == "paymentIAP")
                texts.push_back(text);
        return texts;
    }
    static std::string request(const std::string& item)
    {
        // The exact text expected on the Java side; a change in key order or spacing would fail
        // the comparison.
        return R"({"item":")" + item + R"(","idPellavo":12,"idApp":30})";
    }
};

}  // namespace

TEST_F(InAppPurchaseTest, TheGridShowsPricesAndChipsTwoAColumnFromTheBottomRow)
{
    VisaPopup* popup = openItems();
    ASSERT_NE(popup, nullptr);
    const auto& items = popup->getItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->getKey(), "orvanta.chip.20k");
    EXPECT_EQ(items[0]->getPrice()->getString(), "20.000 VND");
    EXPECT_EQ(items[0]->getChips()->getString(), "18.000 chip");
    EXPECT_EQ(items[2]->getPrice()->getString(), "100.000 VND");
    // Rows fill from the bottom with two items each: 0 and 1 side by side, then 2 above 0.
    EXPECT_FLOAT_EQ(items[0]->getPosition().y, items[1]->getPosition().y) << "0 and 1 share the lowest row";
    EXPECT_LT(items[0]->getPosition().x, items[1]->getPosition().x);
    EXPECT_FLOAT_EQ(items[2]->getPosition().x, items[0]->getPosition().x) << "2 alone in the left column";
    EXPECT_GT(items[2]->getPosition().y, items[0]->getPosition().y);
    EXPECT_EQ(enabled(popup), (std::vector<bool>{true, true, true}));
}

TEST_F(InAppPurchaseTest, APurchaseStartsOnceAndItsAnswerFreesTheItemsWhateverItSays)
{
    // Only 1 counts as success. Both 0 and 2 give the error notice, so a code other than these two
    // known outcomes still frees the items.
    const struct {
        int result;
        const char* notice;
    } cases[] = {{1, "IAP_SUCESSFULL"}, {0, "IAP_ERROR"}, {2, "IAP_ERROR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        platform::LogCapture log;
        // The outbox is a file that carries over from one case to the next, so it is removed
        // before purchases are counted.
        std::filesystem::remove(outboxPath());
        installJavaSide(c.result);
        notices.clear();
        VisaPopup* popup = openItems();
        ASSERT_NE(popup, nullptr);

        ASSERT_TRUE(test.tap(popup->getItems()[1]->getButton()));
        // Only the start notice is there yet, even though the Java side is set up to answer: the
        // result waits for the next frame, which leaves room to try further taps in between.
        EXPECT_EQ(notices, std::vector<std::string>{"IAP_STARTPURCHASE"}) << "the answer comes in a later frame";
        EXPECT_EQ(enabled(popup), (std::vector<bool>{false, false, false}));
        // A second tap on the same product and a tap on another, before the answer.
        test.tap(popup->getItems()[1]->getButton());
        test.tap(popup->getItems()[0]->getButton());
        // Calls the popup directly, past the disabled buttons, so the pending check has to hold
        // without their help.
        popup->onItemVisa("orvanta.chip.20k");
        EXPECT_EQ(purchases(), std::vector<std::string>{request("orvanta.chip.50k")});

        test.frame();
        EXPECT_EQ(notices, (std::vector<std::string>{"IAP_STARTPURCHASE", c.notice}));
        EXPECT_EQ(enabled(popup), (std::vector<bool>{true, true, true}));
        EXPECT_FALSE(popup->isPurchasePending());
        EXPECT_FALSE(popup->isClosed()) << "the list stays open";
        EXPECT_FALSE(log.contains("receipt-7f3a")) << "the purchase message is never logged";
        EXPECT_TRUE(log.contains("purchase result " + std::to_string(c.result)));

        // A second purchase right after the answer shows that the pending state was really cleared
        // and not just the buttons redrawn.
        ASSERT_TRUE(test.tap(popup->getItems()[2]->getButton()));
        test.frame();
        EXPECT_EQ(purchases(), (std::vector<std::string>{request("orvanta.chip.50k"), request("orvanta.chip.100k")}));
        // Both the popup and the hub are closed because the next case opens them again from the
        // start.
        popup->onCloseVisaPopup();
        hub()->onClose();
        test.frame();
    }
}

TEST_F(InAppPurchaseTest, AnUnansweredPurchaseKeepsEveryListOffUntilItsAnswerOrTheFiveMinuteGiveUp)
{
    std::vector<std::string> calls;
    // Drops the methods registered before, then adds one that only records the request, which
    // leaves the purchase open.
    platform::JavaBridge::instance().clear();
    platform::JavaBridge::instance().registerStaticMethod(
        GVariables::m_sAppPackage + ".AppActivity", "paymentIAP", kOneText,
        [&calls](const std::vector<std::string>& args) { calls.push_back(args[0]); });  // never answers
    VisaPopup* first = openItems();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(test.tap(first->getItems()[0]->getButton()));
    test.advance(10.1);  // past the lobby's overlay give-up
    EXPECT_EQ(enabled(first), (std::vector<bool>{false, false, false}));

    // Reopened: the answer may still come for the first purchase, so the new list buys nothing either.
    first->onCloseVisaPopup();
    test.frame();
    // The hub stayed open beneath the popup, so its card row can be tapped again without openHub.
    tapRow(NapChipLayer::kCardRow);
    ASSERT_TRUE(test.pumpUntil([this] { return test.findByType<VisaPopup>() != nullptr; }));
    test.advance(0.5);
    VisaPopup* second = test.findByType<VisaPopup>();
    EXPECT_EQ(enabled(second), (std::vector<bool>{false, false, false}));
    // Again past the disabled buttons: a new popup must respect a purchase that was started from
    // the old one.
    second->onItemVisa("orvanta.chip.100k");
    EXPECT_EQ(calls, std::vector<std::string>{request("orvanta.chip.20k")}) << "no second purchase while one is open";
    EXPECT_TRUE(boxes().empty());

    // 10.1 s and 0.5 s have passed already, plus some frames, so this stops a little over a second
    // short of the limit and the 2 s after it go past it.
    test.advance(StoreService::kPurchaseWait - 12);
    EXPECT_TRUE(StoreService::instance().isPurchasePending()) << "still waiting just before five minutes";
    test.advance(2);
    EXPECT_FALSE(StoreService::instance().isPurchasePending());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getMessage(), "Giao dịch chưa có kết quả, vui lòng kiểm tra lại sau.");
    EXPECT_EQ(enabled(second), (std::vector<bool>{true, true, true}));
    boxes()[0]->onClose();

    // A result after the give-up answers nothing: logged by its code, never posted.
    platform::LogCapture log;
    // The start notice of the first purchase is still in the list and would hide whether the late
    // answer posted anything.
    notices.clear();
    NativeEntry::IAPCallback("receipt-9b", 1);
    test.frame();
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(log.contains("purchase result 1 with no purchase pending"));
    EXPECT_FALSE(log.contains("receipt-9b"));

    // After the give-up a new purchase may start. This one is answered, with code 0, so it ends by
    // its result and not by the time limit.
    ASSERT_TRUE(test.tap(second->getItems()[2]->getButton()));
    EXPECT_EQ(calls, (std::vector<std::string>{request("orvanta.chip.20k"), request("orvanta.chip.100k")}));
    EXPECT_EQ(enabled(second), (std::vector<bool>{false, false, false}));
    NativeEntry::IAPCallback("", 0);
    test.frame();
    EXPECT_EQ(notices, (std::vector<std::string>{"IAP_STARTPURCHASE", "IAP_ERROR"}));
    EXPECT_EQ(enabled(second), (std::vector<bool>{true, true, true}));
}

TEST_F(InAppPurchaseTest, WithoutThePurchaseMethodNothingStartsAndThePlayerIsTold)
{
    VisaPopup* popup = openItems();
    ASSERT_NE(popup, nullptr);
    // Cleared only after the list has opened, so that just the purchase call finds no method.
    platform::JavaBridge::instance().clear();
    ASSERT_TRUE(test.tap(popup->getItems()[0]->getButton()));
    test.frame();
    EXPECT_TRUE(notices.empty()) << "no overlay is started for a purchase that never began";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getMessage(), StoreService::kFailed);
    // The failed start leaves nothing pending, so the items are usable at once and the player can
    // try again.
    EXPECT_EQ(enabled(popup), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(StoreService::instance().isPurchasePending());
    EXPECT_TRUE(purchases().empty());
}
