/*
 * Writes one PeerRequest as a single JSON object, with kind and user in every line and the other
 * keys only when the request carries them.
 */
#include "tools/peer/PeerRequestLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace peer {

std::string PeerRequestLog::line(const PeerRequest& r)
{
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("kind");
    w.String(r.kind.c_str());
    w.Key("user");
    w.Int(r.userId);
    if (!r.zone.empty()) {
        w.Key("zone");
        w.String(r.zone.c_str());
    }
    if (!r.command.empty()) {
        w.Key("cmd");
        w.String(r.command.c_str());
    }
    // Room 0 counts as a room; only a negative id, such as the default -1, is left out.
    if (r.roomId >= 0) {
        w.Key("room");
        w.Int(r.roomId);
    }
    if (r.params) {
        w.Key("keys");
        w.StartArray();
        for (const auto& key : r.params->keys())
            w.String(key.c_str());
        w.EndArray();
    }
    if (r.hasData) {  // the length only: "client_joinroom" data holds a table password
        w.Key("dataBytes");
        w.Uint64(r.data.size());
    }
    w.EndObject();
    // The Writer escapes line breaks inside texts, so this stays one line; it has no newline at
    // its end.
    return out.GetString();
}

}  // namespace peer
