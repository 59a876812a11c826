#pragma once

#include <functional>
#include <string>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "store/DataConfigIAP.h"
#include "store/DataSMS.h"

namespace platform {
class WebResponse;
}

// The top-up store's web services and its calls into the Java side. It lives
// for the whole run, so a request whose form has closed still gets its reply:
// the SMS syntax reply is what the phone sends, and losing it, or running it on
// a freed form, is the fault this object exists for.
class StoreService {
public:
    using Reply = std::function<void(platform::WebResponse* response)>;   // main thread
    static constexpr const char* kFailed = "Có lỗi xảy ra, bạn vui lòng thử lại!";

    static StoreService& instance();

    // --- what is sent: POST, no header lines, bases from Settings
    static std::string smsPartnerUrl();
    static std::string smsPartnerBody();                  // "uid=%d&aid=%d"
    static std::string itemListUrl();                     // ".../cashin/items?aid=%d"
    static std::string smsSyntaxUrl();
    static std::string smsSyntaxBody(const std::string& money, const std::string& carrier);
    static std::string paymentRequest(const std::string& itemId);  // {"item":…,"idPellavo":…,"idApp":…}, compact

    // --- replies: a 2xx JSON body of the promised shape; each malformed element adds nothing
    static size_t readSmsOptions(const platform::WebResponse* response, platform::CountedList<DataSMS>& out);
    static size_t readItemList(const platform::WebResponse* response, platform::CountedList<DataConfigIAP>& out);

    // --- requests whose reply matters only to their owner (dropped once it is gone)
    void loadNapSMS(const std::string& body, const platform::CancelToken& owner, Reply done);
    void loadConfigIAP(const std::string& url, const platform::CancelToken& owner, Reply done);

    // The SMS syntax: only to an https base or a loopback host; the body of a 2xx
    // reply goes to "sendSMS" as it came. Every failure shows a message box on the
    // running screen. False when the request was refused before sending.
    bool sendSyntaxSMS(const std::string& body);
    size_t syntaxRequestsInFlight() const { return m_iSyntaxInFlight; }

    // --- in-app purchase
    enum class Purchase { Started, NoMethod };
    // Calls "paymentIAP" and, only when it was there, posts "IAP_STARTPURCHASE".
    // `ended` runs once, when IAPCallback answers or endPurchase is called, while
    // the owner lives; a later start replaces it.
    Purchase startPurchase(const std::string& itemId, const platform::CancelToken& owner, std::function<void()> ended);
    void endPurchase();                                   // the result came, or the lobby gave up waiting
    bool isPurchasePending() const { return m_bPurchasePending; }

    static void showMessage(const std::string& text);    // a message box over the running screen
    void reset();                                         // tests: drop replies and the pending purchase

private:
    StoreService() = default;
    void onSyntaxReply(platform::WebResponse* response);

    platform::CancelToken m_token;                        // cancelled only by reset
    size_t m_iSyntaxInFlight = 0;
    bool m_bPurchasePending = false;
    platform::CancelToken::Watch m_purchaseOwner;
    std::function<void()> m_purchaseEnded;
};
