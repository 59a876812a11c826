#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CancelToken.h"
#include "platform/web/WebRequest.h"

namespace platform {
class WebResponse;
}

// The treasure and mission web service: four GETs that name the player by
// account id, app id and session id, and their JSON replies. A reply is judged
// by its body alone, whatever its HTTP status: the service sends its verdict there.
class TreasureApi {
public:
    enum class Call { TreasureList, MissionList, OpenChest, ClaimMission };

    // --- requests
    static std::string url(Call call, int32_t bid = 0);  // from GVariables at this moment; bid for a claim only
    static platform::WebRequest* request(Call call, int32_t bid, platform::WebRequest::Callback done);  // autoreleased
    static void send(Call call, int32_t bid, const platform::CancelToken& owner,
                     platform::WebRequest::Callback done);  // queued; dropped once the owner is cancelled

    // --- replies
    static bool readBody(const platform::WebResponse* response, rapidjson::Document& doc);  // false: none, or no JSON
    static bool isGranted(const platform::WebResponse* response);  // open and claim: "status" present and non-zero

    struct Chest {
        int32_t bid = 0;
        std::string value;  // the amount first shown, as the service wrote it
    };
    struct TreasureList {
        std::vector<Chest> chests;
        int32_t dialNum = 0;  // openings left
    };
    static bool readTreasureList(const std::string& body, TreasureList& out);

    struct Opened {
        bool opened = false;
        int32_t amount = 0;
        int32_t numDial = 0;
    };
    static Opened readOpened(const platform::WebResponse* response);
};
