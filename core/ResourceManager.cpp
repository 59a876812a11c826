/*
 * Fetches two text files and turns them into the shared state in GVariables. The version file
 * decides the package id, the update notice and whether money features show; the configuration
 * becomes the list of games with their zones. Each reply handler checks status, syntax and kinds
 * first and returns without touching that state if they fail. Neither handler reads what the other
 * writes, so the replies may come in either order.
 */
#include "core/ResourceManager.h"

#include <json/json.h>

#include <exception>
#include <memory>
#include <sstream>

#include "core/GVariables.h"
#include "core/JsonText.h"
#include "core/Utils.h"
#include "core/Settings.h"
#include "platform/base/DebugLog.h"
#include "platform/media/SkeletonPlayer.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

using platform::DebugLog;
using platform::WebRequest;
using platform::WebResponse;

namespace {

// Both downloads share this setup and differ in address, tag and handler. The callback keeps self
// as a plain pointer, so the manager must outlive the request.
WebRequest* fileRequest(const std::string& url, const char* tag, void (ResourceManager::*handler)(WebResponse*),
                        ResourceManager* self)
{
    WebRequest* request = WebRequest::create();
    request->setUrl(url);
    request->setHeaders({"Content-Type: text/plain; charset=utf-8"});
    request->setTag(tag);
    request->setCallback([self, handler](WebResponse* response) { (self->*handler)(response); });
    return request;
}

// Element j of a game's parallel array, member "value"; null when any step is missing.
const rapidjson::Value* valueAt(const rapidjson::Value& game, const char* key, size_t j)
{
    // at() takes the null that member() gives for a missing key, so one check after both is
    // enough.
    const rapidjson::Value* element = JsonText::at(JsonText::member(game, key), j);
    return element ? JsonText::member(*element, "value") : nullptr;
}

// Gives "" for a missing element and for a value that is not a string, such as a bare number.
std::string textAt(const rapidjson::Value& game, const char* key, size_t j)
{
    const rapidjson::Value* v = valueAt(game, key, j);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

// Wants both a completed transfer and a status from 200 to 299: a 404 that arrives in full is
// still refused.
bool isWholeReply(const WebResponse* response)
{
    return response && response->isSucceed() && response->getResponseCode() >= 200 &&
           response->getResponseCode() < 300;
}

}  // namespace

void ResourceManager::loadConfig()
{
    loadVersion();
    platform::WebClient::instance().sendImmediate(
        fileRequest(Settings::instance().m_sConfigBase + kConfigPath, "GET immediate config",
                    &ResourceManager::onHttpRequestCompleted, this));
}

void ResourceManager::loadVersion()
{
    platform::WebClient::instance().send(fileRequest(Settings::instance().m_sVersionBase + kVersionPath,
                                                     "GET version", &ResourceManager::onVersionCompleted, this));
}

std::array<platform::Retained<platform::SkeletonData>, 4> ResourceManager::m_aSkeletonRendererCache;

void ResourceManager::cacheSpine()
{
    for (size_t slot = 0; slot < kSkeletonNames.size(); ++slot) {
        const std::string name = kSkeletonNames[slot];
        // The Retained slot holds its own reference, which keeps the skeleton alive between
        // tables.
        m_aSkeletonRendererCache[slot] = platform::Retained<platform::SkeletonData>(
            platform::SkeletonPlayer::instance().data(name + ".json", name + ".atlas", 1.0f));
    }
}

// Reads entry indexPartner of the parallel arrays "nver" and "npck". Without a usable version
// nothing changes; a missing package only leaves the current package id in place.
void ResourceManager::onVersionCompleted(WebResponse* response)
{
    if (!isWholeReply(response))
        return;  // an error page is no published version, whatever it holds
    const std::string& body = response->getResponseData();
    double published = 0;
    Json::Value package;
    try {
        Json::CharReaderBuilder builder;
        // jsoncpp throws when nesting passes this limit; the catch below turns that into an
        // ignored file.
        builder["stackLimit"] = 64;
        // Text after the JSON value makes the parse fail instead of being skipped.
        builder["failIfExtra"] = true;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string error;
        // The object check must come before root["nver"], because jsoncpp throws when a key is
        // looked up in an array or a string.
        if (!reader->parse(body.data(), body.data() + body.size(), &root, &error) || !root.isObject())
            return;
        const Json::Value& nver = root["nver"];
        const auto index = static_cast<Json::ArrayIndex>(GVariables::indexPartner);
        // The sign is tested on the original number, since the cast turns a negative index into a
        // huge one. isDouble() also accepts whole numbers, so a version written as 2 counts.
        if (GVariables::indexPartner < 0 || !nver.isArray() || index >= nver.size() || !nver[index].isDouble())
            return;  // no published version: treated as a file that does not parse
        published = nver[index].asDouble();
        const Json::Value& npck = root["npck"];
        if (npck.isArray() && index < npck.size())
            package = npck[index];
    } catch (const std::exception&) {
        return;
    }

    // The package picks the Java class the bridge calls: only one the settings allow.
    if (package.isString()) {
        const std::string id = package.asString();
        if (Settings::instance().isAllowedPackage(id))
            GVariables::m_sAppPackage = id;
        else
            DebugLog::warn("version: package id not allowed, kept %s", GVariables::m_sAppPackage.c_str());
    }
    // With 1.5 published, build 1.6 hides the money features, 1.5 shows them, and 1.4 shows them
    // after posting the update notice.
    if (GVariables::m_version > published) {
        GVariables::m_bShowMoney = false;  // this build is newer than the published one
        return;
    }
    if (GVariables::m_version < published)
        platform::NoticeBoard::instance().post("EVENT_UPDATE");
    GVariables::m_bShowMoney = true;
}

void ResourceManager::onHttpRequestCompleted(WebResponse* response)
{
    if (!isWholeReply(response))
        return;
    rapidjson::Document doc;
    if (!JsonText::parse(response->getResponseData(), doc) || !doc.IsArray())
        return;

    // Collected in a local list first, so the shared list is replaced in one step once the whole
    // reply is read.
    platform::CountedList<GameServerData> games;
    for (const rapidjson::Value& item : doc.GetArray()) {
        if (!item.IsObject())
            continue;
        GameServerData* game = GameServerData::create();
        game->id = JsonText::text(item, "id");
        game->name = JsonText::text(item, "name");
        game->lobbyzone = JsonText::text(item, "lobbyzone");
        // Only the string "1" switches this on; a JSON number 1 reads as "" and leaves it off.
        game->showMoneyADD = JsonText::text(item, "showMoneyADD") == "1";
        game->showMoneyIOS = JsonText::text(item, "showMoneyIOS") == "1";
        const rapidjson::Value* money = JsonText::member(item, "money");
        // The length of "money" sets the number of zones. With three amounts and two hosts the
        // third zone gets an empty host; without a "money" array the game has no zones.
        const size_t zones = money && money->IsArray() ? money->Size() : 0;
        for (size_t j = 0; j < zones; ++j) {
            ZoneData* zone = ZoneData::create();
            zone->zone = textAt(item, "zone", j);
            zone->label = zone->zone;
            zone->host = textAt(item, "host", j);
            const rapidjson::Value* amount = valueAt(item, "money", j);
            zone->money = amount && amount->IsNumber() ? amount->GetDouble() : 0;
            // Level and port are expected as strings holding digits, unlike the amount above,
            // which must be a JSON number.
            zone->lv = Utils::toInt(textAt(item, "lv", j));
            zone->port = Utils::toInt(textAt(item, "port", j));
            game->zones.pushBack(zone);
        }
        games.pushBack(game);
    }
    // Replaced, not appended: a reload must not leave a stale copy that wins the lookup by id.
    if (!games.empty())
        *GVariables::m_vGameServerData = games;
    // Set for an empty array too: the configuration has been answered, and the earlier games stay.
    GVariables::m_bGetConfig = true;
}
