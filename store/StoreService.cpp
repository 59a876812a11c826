#include "store/StoreService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/GVariables.h"
#include "core/JsonText.h"
#include "core/Settings.h"
#include "platform/base/DebugLog.h"
#include "platform/device/JavaBridge.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"
#include "ui/AlertPopup.h"

using platform::WebRequest;
using platform::WebResponse;

namespace {

constexpr const char* kOneText = "(Ljava/lang/String;)V";
constexpr int kMessageOrder = 1000;  // above the hub and its forms, whoever hosts them

std::string activityClass() { return GVariables::m_sAppPackage + ".AppActivity"; }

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
    if (!response || !response->isSucceed())
        return false;
    return JsonText::parse(response->getResponseData(), doc);
}

}  // namespace

StoreService& StoreService::instance()
{
    static StoreService service;
    return service;
}

// --- what is sent

std::string StoreService::smsPartnerUrl() { return Settings::instance().m_sSmsTopupBase + "/cashin/smspartner"; }

std::string StoreService::smsPartnerBody()
{
    return "uid=" + std::to_string(GVariables::m_iPellavoId) + "&aid=" + std::to_string(GVariables::m_IdAppNapChip);
}

std::string StoreService::itemListUrl()
{
    return Settings::instance().m_sItemListBase + "/cashin/items?aid=" + std::to_string(GVariables::m_IdAppNapChip);
}

std::string StoreService::smsSyntaxUrl() { return Settings::instance().m_sSmsTopupBase + "/cashin/smssyntax"; }

std::string StoreService::smsSyntaxBody(const std::string& money, const std::string& carrier)
{
    // money is a decimal key and carrier one of three fixed words: nothing to encode
    return smsPartnerBody() + "&money=" + money + "&payload=&carrierName=" + carrier;
}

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
        if (!money || !money->IsInt() || !des || !des->IsString() || !amount || !amount->IsNumber())
            continue;
        out.pushBack(DataSMS::create(money->GetInt(), std::string(des->GetString(), des->GetStringLength()),
                                     amount->GetDouble()));
        ++added;
    }
    return added;
}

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
    request->setOwner(owner);
    platform::WebClient::instance().send(request);
}

void StoreService::loadConfigIAP(const std::string& url, const platform::CancelToken& owner, Reply done)
{
    WebRequest* request = post(url, "", "items", std::move(done));
    request->setOwner(owner);
    platform::WebClient::instance().send(request);
}

bool StoreService::sendSyntaxSMS(const std::string& body)
{
    const std::string url = smsSyntaxUrl();
    if (!platform::WebClient::mayCarrySecret(url)) {
        // its answer decides what the phone texts, and to whom: never over plain http to another host
        platform::DebugLog::warn("store: sms syntax refused: the top-up service is neither https nor loopback");
        showMessage(kFailed);
        return false;
    }
    ++m_iSyntaxInFlight;
    WebRequest* request = post(url, body, "smssyntax", [this](WebResponse* response) { onSyntaxReply(response); });
    request->setOwner(m_token);
    platform::WebClient::instance().send(request);
    return true;
}

void StoreService::onSyntaxReply(WebResponse* response)
{
    if (m_iSyntaxInFlight > 0)
        --m_iSyntaxInFlight;
    if (!response || !response->isSucceed()) {
        platform::DebugLog::warn("store: sms syntax request failed (status %ld)", response ? response->getResponseCode() : -1L);
        showMessage(kFailed);
        return;
    }
    // Unchanged and unread: the Java side composes the SMS from it, an empty text included.
    if (!platform::JavaBridge::instance().callStaticVoidMethod(activityClass(), "sendSMS", kOneText,
                                                                 {response->getResponseData()})) {
        platform::DebugLog::warn("store: the Java side has no sendSMS");
        showMessage(kFailed);
    }
}

// --- in-app purchase

StoreService::Purchase StoreService::startPurchase(const std::string& itemId, const platform::CancelToken& owner,
                                                   std::function<void()> ended)
{
    platform::NoticeBoard& board = platform::NoticeBoard::instance();
    for (const char* name : {"IAP_SUCESSFULL", "IAP_ERROR"})
        board.addObserver(this, name, [this](platform::CountedObject*) { endPurchase(); });  // a second add is ignored

    m_bPurchasePending = true;
    m_purchaseOwner = owner.watch();
    m_purchaseEnded = std::move(ended);
    if (!platform::JavaBridge::instance().callStaticVoidMethod(activityClass(), "paymentIAP", kOneText,
                                                                 {paymentRequest(itemId)})) {
        m_bPurchasePending = false;
        m_purchaseEnded = nullptr;
        platform::DebugLog::warn("store: the Java side has no paymentIAP");
        return Purchase::NoMethod;
    }
    board.post("IAP_STARTPURCHASE");
    return Purchase::Started;
}

void StoreService::endPurchase()
{
    m_bPurchasePending = false;
    std::function<void()> ended = std::move(m_purchaseEnded);
    m_purchaseEnded = nullptr;
    if (ended && m_purchaseOwner.alive())
        ended();
}

void StoreService::showMessage(const std::string& text)
{
    platform::Screen* screen = platform::ScreenHost::instance().getRunningScreen();
    if (!screen)
        return;
    auto* box = new AlertPopup(text);  // the screen's reference; the box gives it up when it closes
    box->onOpen();
    screen->addChild(box, kMessageOrder);
}

void StoreService::reset()
{
    m_token.cancel();
    m_iSyntaxInFlight = 0;
    m_bPurchasePending = false;
    m_purchaseEnded = nullptr;
    m_purchaseOwner = {};
    platform::NoticeBoard::instance().removeAllObservers(this);
}
