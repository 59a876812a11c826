/*
 * Builds the web requests of the chest game and the missions, and reads their JSON replies. send()
 * makes a request through request() and url(), ties it to the caller's cancel token and queues it.
 * A reply is then read by isGranted(), readOpened() or readTreasureList(), which treat a missing
 * or unparsable body as a refusal.
 */
#include "hall/TreasureApi.h"

#include "core/GVariables.h"
#include "core/JsonText.h"
#include "core/Utils.h"
#include "core/Settings.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebResponse.h"

using platform::WebRequest;

namespace {

const char* pathOf(TreasureApi::Call call)
{
    switch (call) {
    case TreasureApi::Call::TreasureList: return "/v1/box/treasure/list";
    case TreasureApi::Call::MissionList: return "/v1/box/mission/list";
    case TreasureApi::Call::OpenChest: return "/v1/box/treasure";
    case TreasureApi::Call::ClaimMission: return "/v1/box/mission";
    }
    return "";
}

const char* tagOf(TreasureApi::Call call)
{
    switch (call) {
    case TreasureApi::Call::TreasureList: return "treasure list";
    case TreasureApi::Call::MissionList: return "mission list";
    case TreasureApi::Call::OpenChest: return "open chest";
    case TreasureApi::Call::ClaimMission: return "claim mission";
    }
    return "";
}

}  // namespace

// A claim with bid 7 ends in "&bid=7" after uid, aid and sid; the other calls ignore bid. Encoding
// keeps a character such as & in the session id from splitting the query.
std::string TreasureApi::url(Call call, int32_t bid)
{
    std::string out = Settings::instance().m_sMissionBase + pathOf(call);
    out += "?uid=" + WebRequest::percentEncode(std::to_string(GVariables::m_iPellavoId));
    out += "&aid=" + WebRequest::percentEncode(std::to_string(GVariables::m_IdAppNapChip));
    out += "&sid=" + WebRequest::percentEncode(GVariables::m_sSid);
    if (call == Call::ClaimMission)
        out += "&bid=" + WebRequest::percentEncode(std::to_string(bid));
    return out;
}

WebRequest* TreasureApi::request(Call call, int32_t bid, WebRequest::Callback done)
{
    WebRequest* request = WebRequest::create();
    request->setUrl(url(call, bid));
    request->setTag(tagOf(call));
    request->setHoldsSecret(true);  // the session id rides in the query
    request->setCallback(std::move(done));
    return request;
}

void TreasureApi::send(Call call, int32_t bid, const platform::CancelToken& owner, WebRequest::Callback done)
{
    WebRequest* r = request(call, bid, std::move(done));
    // The owner is set before the request is queued, so that cancelling it counts from the start.
    r->setOwner(owner);
    platform::WebClient::instance().send(r);
}

// Values looked up afterwards point into doc, so the caller must keep doc alive while using them.
bool TreasureApi::readBody(const platform::WebResponse* response, rapidjson::Document& doc)
{
    if (!response)
        return false;
    return JsonText::parse(response->getResponseData(), doc);
}

bool TreasureApi::isGranted(const platform::WebResponse* response)
{
    // A missing status reads as 0 and so counts as refused.
    rapidjson::Document doc;
    return readBody(response, doc) && JsonText::integer(doc, "status", 0) != 0;
}

bool TreasureApi::readTreasureList(const std::string& body, TreasureList& out)
{
    rapidjson::Document doc;
    if (!JsonText::parse(body, doc))
        return false;
    // Filled aside and moved out at the end, so a false return leaves out unchanged.
    TreasureList list;
    const rapidjson::Value* data = JsonText::member(doc, "data");
    if (!data || !data->IsObject())
        return false;
    list.dialNum = JsonText::integer(*data, "dialNum", 0);
    const rapidjson::Value* treasures = JsonText::member(*data, "treasures");
    // The loop has no count of its own: it ends at the first index for which JsonText::at() gives
    // null.
    for (size_t i = 0; const rapidjson::Value* item = JsonText::at(treasures, i); ++i) {
        Chest chest;
        chest.bid = Utils::toInt(JsonText::text(*item, "bid"));
        chest.value = JsonText::text(*item, "value");
        list.chests.push_back(std::move(chest));
    }
    out = std::move(list);
    return true;
}

TreasureApi::Opened TreasureApi::readOpened(const platform::WebResponse* response)
{
    Opened opened;
    rapidjson::Document doc;
    if (!readBody(response, doc) || JsonText::integer(doc, "status", 0) == 0)
        return opened;
    // From here the opening counts as granted: a reply without data still returns opened as true,
    // with amount and numDial at 0.
    opened.opened = true;
    if (const rapidjson::Value* data = JsonText::member(doc, "data")) {
        opened.amount = JsonText::integer(*data, "amount", 0);
        opened.numDial = JsonText::integer(*data, "numDial", 0);
    }
    return opened;
}
