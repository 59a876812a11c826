/*
 * Reads a scenario from JSON into a PeerScenario. load takes in a file and hands its text to
 * parse, which walks the top-level keys and gives action lists to readActions and readAction.
 * These use writeFields for lists of typed binary fields and toObject for JSON objects that become
 * ParamObjects. The readers return false with the reason in error, and some callers put the name
 * of the send or rule before it. parse fills a local scenario and moves it to out at the end, so a
 * failure leaves out as it was.
 */
#include "tools/peer/PeerScenario.h"

#include <fstream>
#include <limits>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <sstream>

namespace peer {

using platform::ParamObject;
using platform::PayloadBuffer;
using Json = rapidjson::Value;

namespace {

bool fail(std::string& error, const std::string& what)
{
    error = what;
    return false;
}

bool inRange(const Json& v, int64_t lo, int64_t hi)
{
    // IsInt64 must come first, since GetInt64 may only be called on such a value. A number written
    // as 1.0 is a double to rapidjson and is refused.
    return v.IsInt64() && v.GetInt64() >= lo && v.GetInt64() <= hi;
}

bool writeFields(const Json& list, PayloadBuffer& buf, std::string& error, int depth = 0)
{
    // Fields are appended in list order, so a failure can leave buf half written; the callers here
    // pass a fresh buffer and drop it when this returns false.
    if (!list.IsArray())
        return fail(error, "data is not a list of fields");
    // The outermost list has depth 0, so eight levels of "buffer" inside it pass and a ninth
    // fails.
    if (depth > 8)
        return fail(error, "buffers nested too deep");
    for (const auto& field : list.GetArray()) {
        // One pair per object keeps the order explicit and lets a type repeat, as in [{"int": 1},
        // {"int": 2}].
        if (!field.IsObject() || field.MemberCount() != 1)
            return fail(error, "a field is one {type: value} pair");
        const std::string type = field.MemberBegin()->name.GetString();
        const Json& v = field.MemberBegin()->value;
        // Type and value are tested together, so {"short": 40000} matches no branch and ends in
        // the error at the bottom instead of being cut to 16 bits.
        if (type == "int" && inRange(v, INT32_MIN, INT32_MAX)) {
            buf.writeInt(static_cast<int32_t>(v.GetInt64()));
        } else if (type == "short" && inRange(v, INT16_MIN, INT16_MAX)) {
            buf.writeShort(static_cast<int16_t>(v.GetInt64()));
        } else if (type == "bool" && v.IsBool()) {
            buf.writeBool(v.GetBool());
        } else if (type == "double" && v.IsNumber()) {
            buf.writeDouble(v.GetDouble());
        } else if (type == "text" && v.IsString()) {
            if (!buf.writeText(std::string_view(v.GetString(), v.GetStringLength())))
                return fail(error, "text longer than 32768 bytes");
        } else if (type == "buffer") {
            PayloadBuffer sub;
            if (!writeFields(v, sub, error, depth + 1))
                return false;
            // A nested buffer is written as its length in an int and then its bytes; an empty list
            // gives length 0 and nothing after it.
            buf.writeInt(static_cast<int32_t>(sub.length()));
            buf.writeBytes(sub);
        } else if (type == "hex" && v.IsString()) {
            std::string hex;
            for (const char* c = v.GetString(); *c; ++c)
                if (*c != ' ')
                    hex.push_back(*c);  // spaces only for the reader
            // Checked before the conversion, because std::stoi throws on a pair that does not
            // start with a digit. "0a ff" becomes "0aff" and then the bytes 10 and 255, with no
            // length in front.
            if (hex.size() % 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return fail(error, "hex needs pairs of hex digits");
            PayloadBuffer::Bytes raw;
            for (size_t i = 0; i < hex.size(); i += 2)
                raw.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
            buf.writeBytes(raw.data(), raw.size());
        } else {
            return fail(error, "field \"" + type + "\" is unknown or holds the wrong kind of value");
        }
    }
    return true;
}

bool hexBytes(const Json& v, PayloadBuffer::Bytes& out, std::string& error)
{
    // Wraps the value as [{"hex": v}] so that writeFields does the checking, also for a value that
    // is not a text. doc only lends its allocator and is declared first so that it outlives the
    // values built with it.
    rapidjson::Document doc;
    Json list(rapidjson::kArrayType);
    Json field(rapidjson::kObjectType);
    // A deep copy, because AddMember moves its value out and v is const.
    Json copy(v, doc.GetAllocator());
    field.AddMember("hex", copy, doc.GetAllocator());
    list.PushBack(field, doc.GetAllocator());
    PayloadBuffer buf;
    if (!writeFields(list, buf, error))
        return false;
    out = buf.bytes();
    return true;
}

// JSON objects as ParamObjects, so that a frame may carry any ParamObject type
// in any field, wrong ones included.
bool toObject(const Json& v, ParamObject& out, std::string& error, int depth = 0)
{
    // Fills out member by member, so after a failure it may hold the members read before the bad
    // one.
    if (!v.IsObject())
        return fail(error, "params and frames are JSON objects");
    if (depth > 8)
        return fail(error, "objects nested too deep");
    for (const auto& m : v.GetObject()) {
        const std::string key = m.name.GetString();
        const Json& x = m.value;
        if (x.IsString()) {
            out.putText(key, std::string(x.GetString(), x.GetStringLength()));
        } else if (x.IsBool()) {
            out.putBool(key, x.GetBool());
        } else if (x.IsInt64()) {
            out.putLong(key, x.GetInt64());
        } else if (x.IsNumber()) {
            out.putDouble(key, x.GetDouble());
        } else if (x.IsObject() && x.HasMember("$data")) {
            PayloadBuffer buf;
            if (!writeFields(x["$data"], buf, error))
                return false;
            out.putBuffer(key, PayloadBuffer::create(buf.bytes()));
        } else if (x.IsObject()) {
            auto inner = ParamObject::create();
            if (!toObject(x, *inner, error, depth + 1))
                return false;
            out.putObject(key, inner);
        } else {
            // Reached by null and by arrays.
            return fail(error, "\"" + key + "\" has no ParamObject type");
        }
    }
    return true;
}

int msOf(const Json& v, const char* key)
{
    // A missing key, another type, zero and a negative number all give 0 without an error. parse
    // reads a timer's "times" through this too, so the result is not always milliseconds.
    return v.HasMember(key) && v[key].IsInt() && v[key].GetInt() > 0 ? v[key].GetInt() : 0;
}

bool readAction(const Json& v, PeerAction& a, std::string& error)
{
    // The first key found in the order below decides the type, so an object with both "send" and
    // "join" is a send and its "join" is ignored.
    if (!v.IsObject())
        return fail(error, "an action is an object");
    a.afterMs = msOf(v, "after");
    auto text = [&](const char* key) -> bool {
        // Call this only after HasMember: operator[] on a missing key is an assertion failure in
        // rapidjson.
        if (!v[key].IsString())
            return fail(error, std::string("\"") + key + "\" takes a text");
        a.text = v[key].GetString();
        return true;
    };
    if (v.HasMember("send")) {
        a.type = PeerAction::Type::Send;
        if (!text("send"))
            return false;
        if (v.HasMember("data")) {
            PayloadBuffer buf;
            if (!writeFields(v["data"], buf, error))
                return fail(error, "send \"" + a.text + "\": " + error);
            // Set for an empty list too, so that sending an empty buffer stays distinct from
            // sending none.
            a.hasData = true;
            a.bytes = buf.bytes();
        }
        if (v.HasMember("params")) {
            // Created only when "params" is there; without it the object pointer is left as it
            // was.
            a.object = ParamObject::create();
            if (!toObject(v["params"], *a.object, error))
                return false;
        }
        return true;
    }
    if (v.HasMember("join")) {
        a.type = PeerAction::Type::Join;
        return text("join");
    }
    if (v.HasMember("joinError")) {
        a.type = PeerAction::Type::JoinError;
        return text("joinError");
    }
    if (v.HasMember("disconnect")) {
        a.type = PeerAction::Type::Disconnect;
        return text("disconnect");
    }
    if (v.HasMember("close")) {
        // Only the key counts here; its value is not looked at.
        a.type = PeerAction::Type::Close;
        return true;
    }
    if (v.HasMember("frame")) {
        a.type = PeerAction::Type::Frame;
        a.object = ParamObject::create();
        return toObject(v["frame"], *a.object, error);
    }
    if (v.HasMember("raw")) {
        a.type = PeerAction::Type::Raw;
        return hexBytes(v["raw"], a.bytes, error);
    }
    return fail(error, "an action needs send, join, joinError, frame, raw, disconnect or close");
}

bool readActions(const Json& v, std::vector<PeerAction>& out, std::string& error)
{
    if (!v.IsArray())
        return fail(error, "\"do\" is a list of actions");
    // Actions are appended in file order, and the first bad one ends the reading with the earlier
    // ones already in out.
    for (const auto& item : v.GetArray()) {
        PeerAction a;
        if (!readAction(item, a, error))
            return false;
        out.push_back(std::move(a));
    }
    return true;
}

bool texts(const Json& doc, const char* key, std::vector<std::string>& out, std::string& error)
{
    // A missing key is no error and leaves out untouched, which makes the list optional.
    if (!doc.HasMember(key))
        return true;
    if (!doc[key].IsArray())
        return fail(error, std::string("\"") + key + "\" is a list of texts");
    for (const auto& s : doc[key].GetArray()) {
        if (!s.IsString())
            return fail(error, std::string("\"") + key + "\" is a list of texts");
        out.emplace_back(s.GetString());
    }
    return true;
}

}  // namespace

bool PeerScenario::parse(const std::string& json, PeerScenario& out, std::string& error)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError())
        return fail(error, std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()));
    if (!doc.IsObject())
        return fail(error, "a scenario is a JSON object");
    PeerScenario s;
    // Zones must be read before "userIds" below, which is refused when s.zones is empty.
    if (!texts(doc, "zones", s.zones, error) || !texts(doc, "rooms", s.rooms, error))
        return false;
    // Only a literal false switches this off; any other value, even 0 or "no", switches it on.
    if (doc.HasMember("answerPings"))
        s.answerPings = !doc["answerPings"].IsBool() || doc["answerPings"].GetBool();
    if (doc.HasMember("userIds")) {
        const Json& ids = doc["userIds"];
        // Both ids are required and start at 1. The HasMember tests stand before each lookup, so a
        // missing id gives the error and not a failed assertion.
        if (!ids.IsObject() || !ids.HasMember("lobby") || !inRange(ids["lobby"], 1, INT32_MAX) || !ids.HasMember("zone") ||
            !inRange(ids["zone"], 1, INT32_MAX) || s.zones.empty())
            return fail(error, "\"userIds\" is {\"lobby\": n, \"zone\": n}, with \"zones\"");
        s.lobbyUserId = static_cast<int32_t>(ids["lobby"].GetInt64());
        s.zoneUserId = static_cast<int32_t>(ids["zone"].GetInt64());
    }
    if (doc.HasMember("refusal")) {
        if (!doc["refusal"].IsString())
            return fail(error, "\"refusal\" is a text");
        s.refusal = doc["refusal"].GetString();
    }
    if (doc.HasMember("onSignIn") && !readActions(doc["onSignIn"], s.onSignIn, error))
        return false;
    if (doc.HasMember("rules")) {
        if (!doc["rules"].IsArray())
            return fail(error, "\"rules\" is a list");
        for (const auto& r : doc["rules"].GetArray()) {
            PeerRule rule;
            if (!r.IsObject() || !r.HasMember("on") || !r["on"].IsString())
                return fail(error, "a rule needs \"on\" with a command");
            rule.command = r["on"].GetString();
            if (r.HasMember("data")) {
                PayloadBuffer buf;
                if (!writeFields(r["data"], buf, error))
                    return fail(error, "rule \"" + rule.command + "\": " + error);
                // Kept apart from the bytes so that a rule with an empty "data" list differs from
                // a rule without "data".
                rule.matchData = true;
                rule.data = buf.bytes();
            }
            // "do" may be missing in a rule, which then has no actions; a timer without it is an
            // error.
            if (r.HasMember("do") && !readActions(r["do"], rule.actions, error))
                return fail(error, "rule \"" + rule.command + "\": " + error);
            s.rules.push_back(std::move(rule));
        }
    }
    if (doc.HasMember("timers")) {
        if (!doc["timers"].IsArray())
            return fail(error, "\"timers\" is a list");
        for (const auto& t : doc["timers"].GetArray()) {
            PeerTimer timer;
            if (!t.IsObject() || !t.HasMember("do"))
                return fail(error, "a timer needs \"do\"");
            // Each of the three falls back to 0 when it is missing or not a positive integer, so a
            // misspelt or negative value passes without an error.
            timer.afterMs = msOf(t, "after");
            timer.everyMs = msOf(t, "every");
            timer.times = msOf(t, "times");
            if (!readActions(t["do"], timer.actions, error))
                return false;
            s.timers.push_back(std::move(timer));
        }
    }
    // The only write to out, made after every key has been accepted.
    out = std::move(s);
    return true;
}

bool PeerScenario::load(const std::string& path, PeerScenario& out, std::string& error)
{
    // Binary mode hands the bytes to parse as they are in the file, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(error, "cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), out, error);
}

bool PeerScenario::encodeFields(const std::string& json, PayloadBuffer::Bytes& out, std::string& error)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError())
        return fail(error, "not JSON");
    PayloadBuffer buf;
    // The top level must be the list of fields itself, for example [{"bool": true}]; out is set
    // only when the whole list was written.
    if (!writeFields(doc, buf, error))
        return false;
    out = buf.bytes();
    return true;
}

}  // namespace peer
