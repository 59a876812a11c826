/*
 * Turns one JSON file into the settings the process shares. resolvePath picks the file, load reads
 * its bytes, and parse checks them and changes the object. parse works on a copy: a Reader for
 * each JSON object moves its members into that copy, which replaces the live settings once the
 * last check has passed. A key left out therefore keeps the value the object held before the call.
 * A problem travels back as one text, and load puts the path before it.
 */
#include "core/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/store/StoreFile.h"

namespace {

using rapidjson::Value;

// Reads the members of one object, naming the first one of a wrong kind.
class Reader {
public:
    // Keeps references to the object and the problem text, so both must outlive the reader. The
    // prefix is the path shown before a key in messages, such as "web.".
    Reader(const Value& object, std::string prefix, std::string& problem)
        : m_object(object), m_prefix(std::move(prefix)), m_problem(problem) {}

    const Value* member(const char* key)
    {
        auto it = m_object.FindMember(key);
        return it == m_object.MemberEnd() ? nullptr : &it->value;
    }
    // Returns false so that a check can end in "return fail(...)". The first problem stays, since
    // a later call finds the text filled and leaves it.
    bool fail(const char* key, const char* what)
    {
        if (m_problem.empty())
            m_problem = "\"" + m_prefix + key + "\" " + what;
        return false;
    }
    // A missing key is a success that leaves out untouched, which is how the earlier value
    // survives; seconds, count, flag, integer and texts do the same. JSON null is a present value
    // of the wrong kind and fails.
    bool text(const char* key, std::string& out)
    {
        const Value* v = member(key);
        if (!v)
            return true;
        if (!v->IsString())
            return fail(key, "must be a text");
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    bool address(const char* key, std::string& out, bool endsWithSlash = false)
    {
        // Starts from the present value, so when the key is missing that value goes through the
        // same checks.
        std::string value = out;
        if (!text(key, value))
            return false;
        // Also refuses an empty text, on which the back() calls below would be undefined.
        if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
            return fail(key, "must start with http:// or https://");
        if (endsWithSlash && value.back() != '/')
            return fail(key, "must end with /");
        if (!endsWithSlash && value.back() == '/')
            value.pop_back();  // the Parts append paths that start with "/"
        out = value;
        return true;
    }
    bool seconds(const char* key, double& out)
    {
        const Value* v = member(key);
        if (!v)
            return true;
        // The upper bound is inclusive: 600 passes, 0 and 600.5 fail.
        if (!v->IsNumber() || !(v->GetDouble() > 0) || v->GetDouble() > 600)
            return fail(key, "must be a number of seconds above 0 and at most 600");
        out = v->GetDouble();
        return true;
    }
    bool count(const char* key, int64_t& out)
    {
        const Value* v = member(key);
        if (!v)
            return true;
        // RapidJSON holds a number written with a point as a double, so 5.0 fails here although it
        // is whole.
        if (!v->IsInt64() || v->GetInt64() < 1)
            return fail(key, "must be a whole number above 0");
        out = v->GetInt64();
        return true;
    }
    bool flag(const char* key, bool& out)
    {
        const Value* v = member(key);
        if (!v)
            return true;
        if (!v->IsBool())
            return fail(key, "must be true or false");
        out = v->GetBool();
        return true;
    }
    bool integer(const char* key, int32_t& out)
    {
        const Value* v = member(key);
        if (!v)
            return true;
        if (!v->IsInt())
            return fail(key, "must be a whole number");
        out = v->GetInt();
        return true;
    }
    // A missing key gives success and a null out. A value of another kind leaves out set but
    // returns false, so callers must test the result before the pointer.
    bool object(const char* key, const Value*& out)
    {
        out = member(key);
        if (out && !out->IsObject())
            return fail(key, "must be an object");
        return true;
    }
    bool texts(const char* key, std::vector<std::string>& out)
    {
        const Value* v = member(key);
        if (!v)
            return true;
        if (!v->IsArray())
            return fail(key, "must be a list of texts");
        // Filled aside, so a wrong item halfway leaves out as it was. An empty array is valid and
        // empties the list.
        std::vector<std::string> list;
        for (const Value& item : v->GetArray()) {
            if (!item.IsString())
                return fail(key, "must be a list of texts");
            list.emplace_back(item.GetString(), item.GetStringLength());
        }
        out = std::move(list);
        return true;
    }

private:
    const Value& m_object;
    std::string m_prefix;
    std::string& m_problem;
};

}  // namespace

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

std::string Settings::resolvePath(const std::string& flag)
{
    // The first choice given wins without a look at the disk: a flag that names an absent file
    // fails in load and does not fall through to the next choice.
    if (!flag.empty())
        return flag;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ORVANTA_SETTINGS"); env && *env)
        return env;
    return std::string(ORVANTA_SOURCE_DIR) + "/config/settings.json";
}

bool Settings::load(const std::string& path, std::string& error)
{
    std::string bytes;
    const platform::StoreFile::Read read = platform::StoreFile::read(path, bytes);
    std::string problem;
    if (read == platform::StoreFile::Read::Missing)
        problem = "not found";
    else if (read == platform::StoreFile::Read::Failed)
        problem = "cannot be read";
    else
        parse(bytes, problem);
    // The result of parse is not needed, because each of its failures writes a problem.
    if (problem.empty())
        return true;
    error = "settings file " + path + ": " + problem;
    return false;
}

bool Settings::parse(const std::string& text, std::string& problem)
{
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested input cannot use up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        problem = std::string("not valid JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                  rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        problem = "must hold one JSON object";
        return false;
    }
    Settings next = *this;
    // fail writes only into an empty text, so an old message left here would hide the new one.
    problem.clear();
    Reader top(doc, "", problem);
    const Value* web = nullptr;
    const Value* codes = nullptr;
    const Value* http = nullptr;
    const Value* desktop = nullptr;
    const Value* servers = nullptr;
    // The chain stops at the first failure. Sections are only located here; one that is absent
    // stays null and its block below is skipped.
    bool ok = top.object("web", web) && top.object("gameServers", servers) && top.object("shortCodes", codes) && top.object("http", http) &&
              top.object("desktop", desktop) && top.text("serviceAddress", next.m_sServiceAddress) &&
              top.text("supportEmail", next.m_sSupportEmail) &&
              top.text("supportPhone", next.m_sSupportPhone) && top.text("picturesFolder", next.m_sPicturesFolder) &&
              top.texts("javaPackages", next.m_vJavaPackages);
    if (ok && web) {
        Reader r(*web, "web.", problem);
        ok = r.address("identity", next.m_sIdentityBase) && r.address("configuration", next.m_sConfigBase) &&
             r.address("version", next.m_sVersionBase) && r.address("news", next.m_sNewsBase) &&
             r.address("avatars", next.m_sAvatarBase, true) && r.address("missions", next.m_sMissionBase) &&
             r.address("smsTopup", next.m_sSmsTopupBase) && r.address("itemList", next.m_sItemListBase) &&
             r.address("probe", next.m_sProbeUrl);
    }
    if (ok && codes) {
        Reader r(*codes, "shortCodes.", problem);
        ok = r.text("passwordRecovery", next.m_sRecoveryShortCode);
    }
    if (ok && http) {
        Reader r(*http, "http.", problem);
        ok = r.seconds("connectTimeoutSeconds", next.m_dConnectTimeout) &&
             r.seconds("totalTimeoutSeconds", next.m_dTotalTimeout) && r.count("maxReplyBytes", next.m_iMaxReplyBytes);
    }
    if (ok && desktop) {
        Reader r(*desktop, "desktop.", problem);
        ok = r.text("deviceId", next.m_sDeviceId) && r.text("deviceUid", next.m_sDeviceUid) &&
             r.text("deviceUserName", next.m_sDeviceUserName) && r.text("deviceSid", next.m_sDeviceSid) &&
             r.integer("purchaseResult", next.m_iPurchaseResult) &&
             r.text("purchaseMessage", next.m_sPurchaseMessage) && r.text("socialToken", next.m_sSocialToken) &&
             r.integer("socialResult", next.m_iSocialResult);
    }
    if (ok && servers) {
        // The list is whole: a file that names its servers names all of them.
        next.m_mGameServers.clear();
        for (auto it = servers->MemberBegin(); ok && it != servers->MemberEnd(); ++it) {
            const std::string key(it->name.GetString(), it->name.GetStringLength());
            // Reads the entry through the whole list so that the message names it: a number under
            // "a" gives "gameServers.a" must be an object.
            Reader list(*servers, "gameServers.", problem);
            const Value* entry = nullptr;
            ok = list.object(key.c_str(), entry);
            if (!ok)
                break;
            // Starts from the defaults, so a key left out of an entry means no TLS or no
            // certificate file, not what an earlier list said.
            GameServer server;
            Reader r(*entry, "gameServers." + key + ".", problem);
            ok = r.flag("tls", server.tls) && r.text("certificateFile", server.certificateFile);
            next.m_mGameServers[key] = server;
        }
    }
    // Failures of any section leave here, before the assignment, and the half-filled copy is
    // dropped.
    if (!ok)
        return false;
    *this = std::move(next);
    return true;
}

Settings::GameServer Settings::gameServer(const std::string& host, int32_t port) const
{
    // The narrower entry wins: for host "a" and port 9000, "a:9000" is tried before "a".
    auto it = m_mGameServers.find(host + ":" + std::to_string(port));
    if (it == m_mGameServers.end())
        it = m_mGameServers.find(host);
    return it == m_mGameServers.end() ? GameServer{} : it->second;
}

bool Settings::isAllowedPackage(const std::string& id) const
{
    // The whole name must match, case included; an empty list allows nothing.
    return std::find(m_vJavaPackages.begin(), m_vJavaPackages.end(), id) != m_vJavaPackages.end();
}
