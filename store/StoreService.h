#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "store/DataConfigIAP.h"
#include "store/DataSMS.h"
#include "ui/AlertDelegate.h"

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

    // The SMS syntax: only to an https base or a loopback host. A 2xx reply of the
    // shape {"sid": short code, "syntax": text} is put to the player as the SMS it
    // would send, and goes to "sendSMS" as it came only on their OK. Every failure
    // shows a message box on the running screen. False when the request was refused
    // before sending; one request at a time.
    static constexpr const char* kSyntaxBusy = "Đang xử lý yêu cầu trước, vui lòng đợi.";
    static constexpr const char* kSmsHandedOver = "Đã chuyển tin nhắn sang ứng dụng tin nhắn.";
    bool sendSyntaxSMS(const std::string& body);
    size_t syntaxRequestsInFlight() const { return m_iSyntaxInFlight; }
    // The reply's short code (digits only) and text (printable, at most kSmsTextLimit bytes).
    static constexpr size_t kSmsTextLimit = 160;
    static bool readSmsSyntax(const std::string& body, std::string& number, std::string& text);
    static std::string smsQuestion(const std::string& number, const std::string& text);

    // --- the game server's answer to a scratch card or a conversion: "Đang xử lý…" on
    // the running screen until an "error_rs" for that command or a new balance ("2")
    // comes, or kAnswerWait seconds have gone by.
    static constexpr const char* kAnswerPending = "Đang xử lý…";
    static constexpr const char* kAnswerLate = "Chưa nhận được kết quả, vui lòng kiểm tra số dư sau.";
    static constexpr float kAnswerWait = 30;
    static constexpr int kStatusTag = 0x5354;
    void awaitServerAnswer(const std::string& command);  // "client_cashin" or "client_addchip", just sent
    bool isAwaitingAnswer() const { return !m_vAwaited.empty(); }

    // --- in-app purchase: one at a time; the Java side's answer carries no purchase
    // identity, so the one pending is the one it answers.
    enum class Purchase { Started, NoMethod, Busy };
    static constexpr const char* kPurchaseLate = "Giao dịch chưa có kết quả, vui lòng kiểm tra lại sau.";
    static constexpr float kPurchaseWait = 300;
    // Calls "paymentIAP" and, only when it was there, posts "IAP_STARTPURCHASE".
    Purchase startPurchase(const std::string& itemId);
    // IAPCallback's result on the main thread: ends the pending purchase and posts
    // "IAP_SUCESSFULL" for 1, else "IAP_ERROR"; with none pending it is only logged.
    void onPurchaseResult(int code);
    bool isPurchasePending() const { return m_bPurchasePending; }
    // `ended` runs once, when the pending purchase ends, while the owner lives.
    void watchPurchase(const platform::CancelToken& owner, std::function<void()> ended);

    static void showMessage(const std::string& text);    // a message box over the running screen
    void reset();                                         // tests: drop replies, answers and the pending purchase

private:
    StoreService() = default;
    void onSyntaxReply(platform::WebResponse* response);
    void sendConfirmedSms();
    void endPurchase();
    void endAwaiting();
    void observeAnswers();

    // The SMS question's OK; the service outlives every box it opens.
    struct SmsConfirm : AlertDelegate {
        StoreService* service = nullptr;
        void onBackConfirm() override { service->sendConfirmedSms(); }
    };

    platform::CancelToken m_token;                        // cancelled only by reset
    size_t m_iSyntaxInFlight = 0;
    std::string m_sConfirmedSms;                          // the reply the open question would send
    SmsConfirm m_smsConfirm;
    std::vector<std::string> m_vAwaited;                  // commands sent, answer not yet come
    bool m_bPurchasePending = false;
    std::vector<std::pair<platform::CancelToken::Watch, std::function<void()>>> m_vPurchaseWatchers;
};
