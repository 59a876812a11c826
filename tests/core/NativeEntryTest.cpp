/*
 * Calls the native entry points as Java would, from a second thread, and checks that their effects
 * appear only when the host runs a frame. Until then the globals stay as they were and no notice
 * is posted; afterwards the notices arrive in call order on the frame's thread. A second test pins
 * how the account id is read from text. Both tests write static globals, so they clear them at the
 * end.
 */
#include "core/NativeEntry.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "core/GVariables.h"
#include "platform/base/DebugLog.h"
#include "platform/device/JavaBridge.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "store/StoreService.h"

namespace {

TEST(NativeEntry, CallsFromAnotherThreadChangeNothingUntilTheNextFrame)
{
    platform::testing::TestHost host;
    GVariables::m_sSid.clear();
    GVariables::m_sDeviceID.clear();
    GVariables::m_sUserName.clear();
    GVariables::m_iPellavoId = 0;
    std::vector<std::string> posted;
    std::vector<std::thread::id> postedOn;
    // Only the address of this variable matters: it identifies the observer on the notice board.
    const int owner = 0;
    for (const char* name : {"DEVICE_ID_SUCCEED", "IAP_SUCESSFULL", "IAP_ERROR", "changeAvatar"}) {
        platform::NoticeBoard::instance().addObserver(&owner, name, [&, name](platform::CountedObject*) {
            posted.push_back(name);
            postedOn.push_back(std::this_thread::get_id());
        });
    }

    platform::LogCapture log;
    // The registered handler does nothing, so the purchase started below stays pending until
    // IAPCallback answers it.
    platform::JavaBridge::instance().registerStaticMethod(GVariables::m_sAppPackage + ".AppActivity", "paymentIAP",
                                                          "(Ljava/lang/String;)V", [](const std::vector<std::string>&) {});
    ASSERT_EQ(StoreService::instance().startPurchase("chip"), StoreService::Purchase::Started);
    // Both threads meet here once the calls are made. The main thread runs no frame before that,
    // so an entry point that waited for one would hang the test.
    std::barrier done(2);
    std::thread java([&] {
        NativeEntry::onNativeSetUID("1001abc", "Lan");
        NativeEntry::onNativeSetDeviceID("dev-7");
        NativeEntry::onNativeLoginSucceed("sid-secret");
        NativeEntry::IAPCallback("receipt-secret", 1);
        NativeEntry::IAPCallback("receipt-secret", 0);
        NativeEntry::onNativeAvatarChanged();
        done.arrive_and_wait();
    });
    done.arrive_and_wait();  // every entry point has returned
    java.join();

    // The thread has been joined, so these reads cannot race with its writes.
    EXPECT_EQ(GVariables::m_sSid, "");
    EXPECT_EQ(GVariables::m_sDeviceID, "");
    EXPECT_EQ(GVariables::m_iPellavoId, 0);
    EXPECT_TRUE(posted.empty());

    host.frame();
    EXPECT_EQ(GVariables::m_sSid, "sid-secret");
    EXPECT_EQ(GVariables::m_sDeviceID, "dev-7");
    EXPECT_EQ(GVariables::m_sUserName, "Lan");
    EXPECT_EQ(GVariables::m_iPellavoId, 1001);
    // One purchase was pending, so the second result answers nothing.
    EXPECT_EQ(posted, (std::vector<std::string>{"DEVICE_ID_SUCCEED", "IAP_SUCESSFULL", "changeAvatar"}));
    EXPECT_TRUE(log.contains("purchase result 0 with no purchase pending"));
    for (const auto& id : postedOn)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(log.contains("purchase result 1"));
    // The receipt and the session id must stay out of the log even though the purchase result is
    // logged.
    EXPECT_FALSE(log.contains("receipt-secret"));
    EXPECT_FALSE(log.contains("sid-secret"));
    StoreService::instance().reset();
    platform::JavaBridge::instance().clear();
    GVariables::m_sSid.clear();
    GVariables::m_sDeviceID.clear();
    GVariables::m_sUserName.clear();
    GVariables::m_iPellavoId = 0;
}

TEST(NativeEntry, TheAccountIdFollowsAtoiRules)
{
    platform::testing::TestHost host;
    // Leading spaces are skipped and reading stops at the first character that is no digit, so "
    // 42x" gives 42. "abc" follows the row that stored -7, which shows that unreadable text writes
    // 0 instead of keeping the old id. A value too large for 32 bits also gives 0.
    const struct {
        const char* uid;
        int32_t id;
    } cases[] = {{"1001", 1001}, {"  42x", 42}, {"-7", -7}, {"abc", 0}, {"", 0}, {"99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        NativeEntry::onNativeSetUID(c.uid, "n");
        host.frame();
        EXPECT_EQ(GVariables::m_iPellavoId, c.id);
    }
    GVariables::m_iPellavoId = 0;
    GVariables::m_sUserName.clear();
}

}  // namespace
