/*
 * Checks how scenario JSON is read and how requests are written to the log. Typed fields must turn
 * into exact payload bytes, and a mistake must make parsing fail with a message. The files that
 * ship with the peer must load, and a log line must tell what kind of request came without giving
 * away its values.
 */
#include "tools/peer/PeerScenario.h"

#include <gtest/gtest.h>

#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerRequestLog.h"

using peer::PeerScenario;
using Bytes = platform::PayloadBuffer::Bytes;

TEST(PeerScenario, TypedFieldsEncodeAsThePayload)
{
    // Numbers go out with the high byte first. A text's two-byte length counts UTF-8 bytes, not
    // letters: "Bàn" has three letters but takes 4. A nested buffer has a four-byte length, here 2
    // for its one short.
    const struct { const char* json; Bytes bytes; } cases[] = {
        {R"([{"int": -2}])", {0xFF, 0xFF, 0xFF, 0xFE}},
        {R"([{"short": -1}])", {0xFF, 0xFF}},
        {R"([{"bool": true}, {"bool": false}])", {1, 0}},
        {R"([{"double": 1}])", {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {R"([{"text": "Bàn"}])", {0, 4, 0x42, 0xC3, 0xA0, 0x6E}},
        {R"([{"buffer": [{"short": 1}]}])", {0, 0, 0, 2, 0, 1}},
        {R"([{"hex": "00 ff"}])", {0x00, 0xFF}},
        {"[]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Bytes out;
        std::string error;
        ASSERT_TRUE(PeerScenario::encodeFields(c.json, out, error)) << error;
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(PeerScenario, MistakesAreReportedNotGuessed)
{
    // The two large numbers just miss their types: an int ends at 2147483647 and a short at 32767.
    // "0g" has a digit that is not hex, and "abc" has an odd number of digits.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"rules": [{"do": []}]})",
        R"({"rules": [{"on": "x", "data": [{"int": 3000000000}]}]})",
        R"({"rules": [{"on": "x", "data": [{"short": 40000}]}]})",
        R"({"rules": [{"on": "x", "data": [{"int": 1, "text": "a"}]}]})",
        R"({"rules": [{"on": "x", "data": [{"float": 1}]}]})",
        R"({"rules": [{"on": "x", "do": [{"raw": "0g"}]}]})",
        R"({"rules": [{"on": "x", "do": [{"raw": "abc"}]}]})",
        R"({"rules": [{"on": "x", "do": [{"dance": 1}]}]})",
        R"({"rules": [{"on": "x", "do": [{"frame": {"k": [1]}}]}]})",
        R"({"zones": "lobby"})",
        R"({"timers": [{"every": 10}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        PeerScenario s;
        std::string error;
        EXPECT_FALSE(PeerScenario::parse(json, s, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PeerScenario, ShippedScenariosLoad)
{
    for (const char* name : {"lobby.json"}) {
        SCOPED_TRACE(name);
        PeerScenario s;
        std::string error;
        EXPECT_TRUE(PeerScenario::load(std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/scenarios/" + name, s, error)) << error;
    }
    peer::GamePeer game;
    std::string error;
    EXPECT_TRUE(game.loadSessions(peer::GamePeer::defaultSessionsPath(), error)) << error;
}

TEST(PeerRequestLog, LinesCarryNoSecrets)
{
    peer::PeerRequest signIn;
    signIn.kind = "signIn";
    signIn.zone = "lobby";
    signIn.params = platform::ParamObject::create();
    signIn.params->putText("sidAuthen", "sid-secret");
    // The key "sidAuthen" is listed but its value is not. The user shows as -1 because none was
    // set on the request.
    EXPECT_EQ(peer::PeerRequestLog::line(signIn), R"({"kind":"signIn","user":-1,"zone":"lobby","keys":["sidAuthen"]})");

    peer::PeerRequest join;
    join.kind = "ext";
    join.userId = 3;
    join.command = "client_joinroom";
    join.hasData = true;
    // Two texts, "b" and "pwd", each after its two-byte length: 3 + 5 = 8 bytes. The line gives
    // that size and none of the content.
    join.data = {0, 1, 'b', 0, 3, 'p', 'w', 'd'};
    EXPECT_EQ(peer::PeerRequestLog::line(join), R"({"kind":"ext","user":3,"cmd":"client_joinroom","dataBytes":8})");
}
