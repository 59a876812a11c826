/*
 * Carries the store's traffic: web requests for the lists and the SMS text, calls to the Java side
 * for SMS and purchases, and the wait for the game server's answers. An SMS goes through three
 * stages, namely request, question to the player, and hand-over of the stored reply after consent.
 * Purchases and awaited answers each pair a pending state with a timer, and whichever comes first,
 * result or timeout, clears both. Callbacks capture the one shared instance, and reset cancels
 * whatever is still under way.
 */
#include "store/StoreService.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/GVariables.h"
#include "core/JsonText.h"
#include "core/Settings.h"
#include "net/ErrorData.h"
#include "platform/base/DebugLog.h"
#include "platform/device/JavaBridge.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"
#include "ui/AlertPopup.h"

using platform::WebRequest;
using platform::WebResponse;

namespace {

// The JNI signature of a method that takes one String and returns nothing; sendSMS and paymentIAP
// are both called with it.
constexpr const char* kOneText = "(Ljava/lang/String;)V";
constexpr int kMessageOrder = 1000;  // above the hub and its forms, whoever hosts them

std::string activityClass() { return GVariables::m_sAppPackage + ".AppActivity"; }

// Only prepares the request: the caller still has to set the owner and send it.
WebRequest* post(const std::string& url, const std::string& body, const char* tag, WebRequest::Callback done)
{
    WebRequest* request = WebRequest::create();
    request->setMethod(WebRequest::Method::Post);
    request->setUrl(url);
    request->setBody(body);
    request->setTag(tag);
    request->setCallback(std::move(done));
    return request;
}

// The body of a whole 2xx reply as JSON; anything else is no list at all.
bool readReply(const WebResponse* response, rapidjson::Document& doc)
{
    // Tests for null first, so the readers built on this accept a missing reply.
    if (!response || !response->isSucceed())
        return false;
    return JsonText::parse(response->getResponseData(), doc);
}

}  // namespace

StoreService& StoreService::instance()
{
    // Built at the first call and kept until the program ends, which is why callbacks here may
    // hold a plain `this`.
    static StoreService service;
    return service;
}

// --- what is sent

std::string StoreService::smsPartnerUrl() { return Settings::instance().m_sSmsTopupBase + "/cashin/smspartner"; }

// Also the beginning of smsSyntaxBody, so a change here alters both requests. With ids 7 and 3 it
// gives "uid=7&aid=3".
std::string StoreService::smsPartnerBody()
{
    return "uid=" + std::to_string(GVariables::m_iPellavoId) + "&aid=" + std::to_string(GVariables::m_IdAppNapChip);
}

std::string StoreService::itemListUrl()
{
    // The app id travels in the address here, not in the body: loadConfigIAP posts this with an
    // empty one.
    return Settings::instance().m_sItemListBase + "/cashin/items?aid=" + std::to_string(GVariables::m_IdAppNapChip);
}

std::string StoreService::smsSyntaxUrl() { return Settings::instance().m_sSmsTopupBase + "/cashin/smssyntax"; }

std::string StoreService::smsSyntaxBody(const std::string& money, const std::string& carrier)
{
    // money is a decimal key and carrier one of three fixed words: nothing to encode
    return smsPartnerBody() + "&money=" + money + "&payload=&carrierName=" + carrier;
}

// Written by a JSON writer and not pasted together, so quotes or backslashes in the item id are
// escaped. For "chip1" with ids 7 and 3 it gives {"item":"chip1","idPellavo":7,"idApp":3}.
std::string StoreService::paymentRequest(const std::string& itemId)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("item");
    writer.String(itemId.data(), static_cast<rapidjson::SizeType>(itemId.size()));
    writer.Key("idPellavo");
    writer.Int(GVariables::m_iPellavoId);
    writer.Key("idApp");
    writer.Int(GVariables::m_IdAppNapChip);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// --- replies

size_t StoreService::readSmsOptions(const WebResponse* response, platform::CountedList<DataSMS>& out)
{
    rapidjson::Document doc;
    if (!readReply(response, doc) || !doc.IsObject())
        return 0;
    const rapidjson::Value* list = JsonText::member(doc, "list");
    if (!list || !list->IsArray())
        return 0;
    size_t added = 0;
    for (const rapidjson::Value& e : list->GetArray()) {
        if (!e.IsObject())
            continue;
        const rapidjson::Value* money = JsonText::member(e, "money");
        const rapidjson::Value* des = JsonText::member(e, "des");
        const rapidjson::Value* amount = JsonText::member(e, "amount");
        // An entry with a missing or mistyped field is passed over and the rest still count: of
        // three entries, one with money as "10000" in quotes is skipped and 2 is returned. The
        // amount may have a fraction, money may not.
        if (!money || !money->IsInt() || !des || !des->IsString() || !amount || !amount->IsNumber())
            continue;
        // Built with the length, so a zero character inside the text does not cut it short.
        out.pushBack(DataSMS::create(money->GetInt(), std::string(des->GetString(), des->GetStringLength()),
                                     amount->GetDouble()));
        ++added;
    }
    return added;
}

// Here the array is the document itself, not a member of an object as with the SMS options. It
// appends and counts in the same way.
size_t StoreService::readItemList(const WebResponse* response, platform::CountedList<DataConfigIAP>& out)
{
    rapidjson::Document doc;
    if (!readReply(response, doc) || !doc.IsArray())
        return 0;
    size_t added = 0;
    for (const rapidjson::Value& e : doc.GetArray()) {
        if (!e.IsObject())
            continue;
        const rapidjson::Value* id = JsonText::member(e, "item_id");
        const rapidjson::Value* usd = JsonText::member(e, "usd");
        const rapidjson::Value* money = JsonText::member(e, "money");
        const rapidjson::Value* bonus = JsonText::member(e, "bonus");
        // All three figures must be whole numbers: an item with usd as 0.99 is left out of the
        // list.
        if (!id || !id->IsString() || !usd || !usd->IsInt() || !money || !money->IsInt() || !bonus || !bonus->IsInt())
            continue;
        out.pushBack(DataConfigIAP::create(std::string(id->GetString(), id->GetStringLength()), usd->GetInt(),
                                           money->GetInt(), bonus->GetInt()));
        ++added;
    }
    return added;
}

// --- requests

void StoreService::loadNapSMS(const std::string& body, const platform::CancelToken& owner, Reply done)
{
    WebRequest* request = post(smsPartnerUrl(), body, "smspartner", std::move(done));
    // Ties the request to the caller's token, next to the watch the caller keeps in its own
    // callback.
    request->setOwner(owner);
    platform::WebClient::instance().send(request);
}

void StoreService::loadConfigIAP(const std::string& url, const platform::CancelToken& owner, Reply done)
{
    WebRequest* request = post(url, "", "items", std::move(done));
    request->setOwner(owner);
    platform::WebClient::instance().send(request);
}

// True means that a request is on its way. On false the player has already been told why, so the
// caller need not show a message.
bool StoreService::sendSyntaxSMS(const std::string& body)
{
    if (m_iSyntaxInFlight > 0) {
        showMessage(kSyntaxBusy);  // a second answer would put a second SMS to the player
        return false;
    }
    const std::string url = smsSyntaxUrl();
    if (!platform::WebClient::mayCarrySecret(url)) {
        // its answer decides what the phone texts, and to whom: never over plain http to another host
        platform::DebugLog::warn("store: sms syntax refused: the top-up service is neither https nor loopback");
        showMessage(kFailed);
        return false;
    }
    // Raised before sending and lowered in onSyntaxReply: in between, further calls get the busy
    // message.
    ++m_iSyntaxInFlight;
    WebRequest* request = post(url, body, "smssyntax", [this](WebResponse* response) { onSyntaxReply(response); });
    // The service's own token, not a form's: the reply is handled even if the form that asked has
    // closed, and reset can cancel it.
    request->setOwner(m_token);
    platform::WebClient::instance().send(request);
    return true;
}

// Accepts a reply with a text "sid" and a text "syntax" that pass the checks below. `number` and
// `text` are written at the very end, so on false they keep their old values.
bool StoreService::readSmsSyntax(const std::string& body, std::string& number, std::string& text)
{
    rapidjson::Document doc;
    // Looked at before parsing, because the body itself, not the parsed parts, is what is later
    // passed to the Java side.
    if (body.find('\0') != std::string::npos || !JsonText::parse(body, doc) || !doc.IsObject())
        return false;
    const rapidjson::Value* sid = JsonText::member(doc, "sid");
    const rapidjson::Value* syntax = JsonText::member(doc, "syntax");
    if (!sid || !sid->IsString() || !syntax || !syntax->IsString())
        return false;
    std::string n(sid->GetString(), sid->GetStringLength());
    std::string t(syntax->GetString(), syntax->GetStringLength());
    // A short code is a few digits; anything else could text a paying number the player never saw.
    if (n.empty() || n.size() > 15 || n.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Plain printable characters only: the question must show exactly what the phone sends.
    if (t.empty() || t.size() > kSmsTextLimit)
        return false;
    // Read as unsigned so that the range test holds for bytes above 127: the first byte of "é" in
    // UTF-8 is 0xC3, above 0x7e, and the text is refused.
    for (unsigned char c : t)
        if (c < 0x20 || c > 0x7e)
            return false;
    number = std::move(n);
    text = std::move(t);
    return true;
}

std::string StoreService::smsQuestion(const std::string& number, const std::string& text)
{
    return "Gửi tin nhắn \"" + text + "\" tới " + number + "?";
}

void StoreService::onSyntaxReply(WebResponse* response)
{
    // Lowered before the outcome is examined: if a failed reply left it raised, later attempts
    // would keep meeting the busy message.
    if (m_iSyntaxInFlight > 0)
        --m_iSyntaxInFlight;
    if (!response || !response->isSucceed()) {
        platform::DebugLog::warn("store: sms syntax request failed (status %ld)", response ? response->getResponseCode() : -1L);
        showMessage(kFailed);
        return;
    }
    std::string number, text;
    if (!readSmsSyntax(response->getResponseData(), number, text)) {
        platform::DebugLog::warn("store: sms syntax reply is not a short code and a text: nothing sent");
        showMessage(kFailed);
        return;
    }
    platform::Screen* screen = platform::ScreenHost::instance().getRunningScreen();
    // Without a screen the player cannot be asked, so the reply is dropped and no SMS is prepared.
    if (!screen)
        return;
    // The whole reply is kept while the question shows the two values read from it;
    // sendConfirmedSms picks it up.
    m_sConfirmedSms = response->getResponseData();
    // The box is given the address of this member, which stays valid because the service outlives
    // the box.
    m_smsConfirm.service = this;
    // OK sends, the close button cancels; the screen holds the box until it closes.
    auto* box = new AlertPopup(smsQuestion(number, text), 2, &m_smsConfirm, nullptr);
    box->onOpen();
    screen->addChild(box, kMessageOrder);
}

// Uses up the stored reply, so a second call finds it empty and returns: one consent, one
// hand-over.
void StoreService::sendConfirmedSms()
{
    const std::string sms = std::move(m_sConfirmedSms);
    // A moved-from string may hold anything, so it is emptied explicitly for the test on the next
    // call.
    m_sConfirmedSms.clear();
    if (sms.empty())
        return;
    // The reply as it came: the Java side composes the SMS from it.
    if (!platform::JavaBridge::instance().callStaticVoidMethod(activityClass(), "sendSMS", kOneText, {sms})) {
        platform::DebugLog::warn("store: the Java side has no sendSMS");
        showMessage(kFailed);
        return;
    }
    // Says that the Java call went through; whether the phone has sent the SMS is not known here.
    showMessage(kSmsHandedOver);
}

// --- the game server's answers

void StoreService::observeAnswers()
{
    platform::NoticeBoard& board = platform::NoticeBoard::instance();  // a second add is ignored
    board.addObserver(this, "error_rs", [this](platform::CountedObject* object) {
        auto* error = dynamic_cast<ErrorData*>(object);
        if (!error)
            return;
        // Takes out one entry per error. With "client_addchip" and "client_cashin" both awaited,
        // an error for the first leaves the second waiting and the band on screen. Errors for
        // commands not awaited here are ignored.
        auto it = std::find(m_vAwaited.begin(), m_vAwaited.end(), error->command);
        if (it == m_vAwaited.end())
            return;
        m_vAwaited.erase(it);  // the host shows the server's text in its own box
        if (m_vAwaited.empty())
            endAwaiting();
    });
    board.addObserver(this, "2", [this](platform::CountedObject*) {
        // This notice names no command, so it settles all awaited ones together. It may also come
        // when nothing is awaited, and then nothing happens.
        if (!m_vAwaited.empty()) {
            m_vAwaited.clear();  // the new balance is the answer, and the bottom bar shows it
            endAwaiting();
        }
    });
}

// Call it once per request sent: a command sent twice is listed twice and takes two errors to
// clear.
void StoreService::awaitServerAnswer(const std::string& command)
{
    observeAnswers();
    m_vAwaited.push_back(command);
    platform::ScreenHost& host = platform::ScreenHost::instance();
    host.clock().scheduleOnce(this, "answer", [this](float) {
        // The list is emptied and the band removed before the message, so the next send starts
        // from a clean state.
        m_vAwaited.clear();
        endAwaiting();
        showMessage(kAnswerLate);
    }, kAnswerWait);  // renewed by every send: the wait counts from the last one

    platform::Screen* screen = host.getRunningScreen();
    // One band is enough for several waits; the timer above has already been renewed at this
    // point.
    if (!screen || screen->getChildByTag(kStatusTag))
        return;
    const platform::Extent2 v = host.getVisibleSize();
    platform::TextLabel* label = platform::TextLabel::create(kAnswerPending, "Arial Rounded MT Bold", 26);
    const platform::Extent2 t = label->getContentSize();
    platform::ColorSheet* band = platform::ColorSheet::create(platform::Rgba4(30, 30, 30, 255), t.width + 60, t.height + 24);
    band->setTag(kStatusTag);
    // Centred by its left edge: a text 300 wide makes a band of 360, which starts at x = 300 on a
    // screen 960 wide. The label inside is placed relative to the band.
    band->setPosition(v.width / 2 - (t.width + 60) / 2, v.height * 0.12f);  // above the bottom bar, clear of the rows
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition((t.width + 60) / 2, (t.height + 24) / 2);
    band->addChild(label);
    // One below the message boxes, so a box covers the band when both are up.
    screen->addChild(band, kMessageOrder - 1);
}

// Ends the timer as well as the band: otherwise the late message would still appear after an
// answer. It leaves the list to its callers, which empty it first.
void StoreService::endAwaiting()
{
    platform::ScreenHost& host = platform::ScreenHost::instance();
    host.clock().unschedule(this, "answer");
    if (platform::Screen* screen = host.getRunningScreen())
        screen->removeChildByTag(kStatusTag);
}

// --- in-app purchase

StoreService::Purchase StoreService::startPurchase(const std::string& itemId)
{
    if (m_bPurchasePending) {
        platform::DebugLog::debug("store: a purchase is still pending: no second one");
        return Purchase::Busy;
    }
    if (!platform::JavaBridge::instance().callStaticVoidMethod(activityClass(), "paymentIAP", kOneText,
                                                                 {paymentRequest(itemId)})) {
        platform::DebugLog::warn("store: the Java side has no paymentIAP");
        return Purchase::NoMethod;
    }
    m_bPurchasePending = true;
    // Without this limit a result that does not come would keep the store on Busy. The purchase is
    // ended before the message is shown.
    platform::ScreenHost::instance().clock().scheduleOnce(this, "purchase", [this](float) {
        platform::DebugLog::warn("store: no purchase result in %.0f s: given up", static_cast<double>(kPurchaseWait));
        endPurchase();
        showMessage(kPurchaseLate);
    }, kPurchaseWait);
    platform::NoticeBoard::instance().post("IAP_STARTPURCHASE");
    return Purchase::Started;
}

void StoreService::onPurchaseResult(int code)
{
    // The code only: the message may hold a receipt.
    if (!m_bPurchasePending) {
        // This also covers a result that comes after the wait has run out, and a second result for
        // the same purchase.
        platform::DebugLog::warn("iap: purchase result %d with no purchase pending: ignored", code);
        return;
    }
    platform::DebugLog::debug("iap: purchase result %d", code);
    // Before the notice, so observers find the service free and may start the next purchase at
    // once. Code 1 is success; other codes are posted as an error.
    endPurchase();
    platform::NoticeBoard::instance().post(code == 1 ? "IAP_SUCESSFULL" : "IAP_ERROR");
}

// A callback runs for one end of a purchase and is then forgotten, so whoever wants to hear of the
// next must register again. The end may be a result or a timeout, and the callback is not told
// which.
void StoreService::watchPurchase(const platform::CancelToken& owner, std::function<void()> ended)
{
    m_vPurchaseWatchers.emplace_back(owner.watch(), std::move(ended));
}

// Shared by result and timeout; stopping the timer keeps it from reporting a purchase that is
// already settled.
void StoreService::endPurchase()
{
    m_bPurchasePending = false;
    platform::ScreenHost::instance().clock().unschedule(this, "purchase");
    // Moved out before the callbacks run: one of them may call watchPurchase, and adding to the
    // list being walked would invalidate the loop. Such a newcomer waits for the next end.
    auto watchers = std::move(m_vPurchaseWatchers);
    m_vPurchaseWatchers.clear();
    // An owner that has gone since it registered is skipped, since its callback may refer to it.
    for (auto& [watch, ended] : watchers)
        if (watch.alive() && ended)
            ended();
}

void StoreService::showMessage(const std::string& text)
{
    platform::Screen* screen = platform::ScreenHost::instance().getRunningScreen();
    // With no running screen the text is dropped, not kept for later.
    if (!screen)
        return;
    auto* box = new AlertPopup(text);  // the screen's reference; the box gives it up when it closes
    box->onOpen();
    screen->addChild(box, kMessageOrder);
}

// Drops pending work without telling anyone: the purchase watchers are discarded, not called.
// Requests, timers and observers are all cut off, so no callback of theirs refills the cleared
// state.
void StoreService::reset()
{
    m_token.cancel();
    m_iSyntaxInFlight = 0;
    m_sConfirmedSms.clear();
    m_vAwaited.clear();
    m_bPurchasePending = false;
    m_vPurchaseWatchers.clear();
    platform::ScreenHost::instance().clock().unscheduleAll(this);
    platform::NoticeBoard::instance().removeAllObservers(this);
}
