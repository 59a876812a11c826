/*
 * Real platform clients talk to a scripted game server here, and the tests check what comes back.
 * Most go through RoomLink: start the peer with a scenario in JSON, connect, sign in, send
 * commands, then wait for the named answers. That order counts, because a command sent before
 * sign-in gets no answer. Silence is shown by sending a later command whose answer is known and
 * then counting the answers so far. The room test needs three clients at once, so it sets up the
 * peer and clients by hand and pumps them in one loop.
 */
#include "tools/peer/GamePeer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "net/ListWaitingData.h"
#include "platform/base/ReleasePool.h"
#include "platform/room/RoomProtocol.h"
#include "tools/peer/PeerServices.h"
#include "tools/peer/RoomLink.h"

using platform::ClientEvent;
using platform::CommandRequest;
using platform::ParamObject;
using platform::PayloadBuffer;
using peer::RoomLink;
using Kind = ClientEvent::Kind;

namespace {

// Puts the text in a buffer under "d", the key the scripted rules match their "data" against. The
// text goes in with a two-byte length first, so "a" becomes the bytes 0, 1, 'a'.
ParamObject::Ptr withText(const std::string& text)
{
    auto p = ParamObject::create();
    auto b = PayloadBuffer::create();
    b->writeText(text);
    p->putBuffer("d", b);
    return p;
}

}  // namespace

TEST(GamePeer, RulesMatchCommandAndData)
{
    RoomLink link;
    // Two rules share the command "q". The first wants the text "a"; the second names no data and
    // so takes what the first leaves, such as "b".
    ASSERT_TRUE(link.startPeer(R"({"rules": [
        {"on": "q", "data": [{"text": "a"}], "do": [{"send": "first"}]},
        {"on": "q", "do": [{"send": "any", "data": []}]},
        {"on": "late", "do": [{"send": "two", "after": 30}, {"send": "one"}]}
    ]})"));
    ASSERT_TRUE(link.connect());

    link.client().send(CommandRequest("q"));  // before sign-in: logged, not answered
    // Waits until the peer has logged the early request, so that it has surely been dealt with
    // before the sign-in goes out.
    ASSERT_TRUE(link.peer().waitFor([](const auto& log) { return log.size() == 1; }));
    ASSERT_TRUE(link.signIn());

    link.client().send(CommandRequest("q", withText("a")));
    link.client().send(CommandRequest("q", withText("b")));
    link.client().send(CommandRequest("late"));
    auto first = link.waitForResponse("first");
    auto any = link.waitForResponse("any");
    ASSERT_TRUE(first && any);
    EXPECT_FALSE(first->params->getObject("params")->containsKey("d"));  // no "data": no buffer
    ASSERT_TRUE(any->params->getObject("params")->getBuffer("d"));       // "data": []: an empty one
    // "two" is listed first but delayed, and "one" is awaited before it: a delay holds back its
    // own step and not the ones after it.
    auto one = link.waitForResponse("one");
    auto two = link.waitForResponse("two");
    ASSERT_TRUE(one && two);
    // The four are "first", "any", "one" and "two". A fifth would mean that the early "q" was
    // answered, or that the text "a" set off both "q" rules.
    EXPECT_EQ(link.count(Kind::ExtensionResponse), 4u);

    const auto qs = link.peer().requests("q");
    ASSERT_EQ(qs.size(), 3u);
    // The request from before sign-in is logged too, with -1 in place of a user id.
    EXPECT_EQ(qs[0].userId, -1);
    EXPECT_EQ(qs[1].data, (PayloadBuffer::Bytes{0, 1, 'a'}));
}

// Several games on one peer: the zone a sign-in names picks the scenario that serves the
// user; a play one of its rules scripts for other data is refused as the game's server does.
TEST(GamePeer, ServesEachScenarioByZoneAndRefusesUnscriptedPlays)
{
    RoomLink link;
    // Both scenarios script "play", each for other data, but only the first has a "refusal" text.
    // The same kind of mismatch is therefore refused in zone "a" and met with silence in zone "b".
    ASSERT_TRUE(link.startPeer(std::vector<std::string>{
        R"({"zones": ["a"], "onSignIn": [{"send": "hello_a"}], "refusal": "Bài đánh không hợp lệ!",
            "rules": [{"on": "play", "data": [{"text": "x"}], "do": [{"send": "played_a"}]},
                      {"on": "other", "do": [{"send": "other_a"}]}]})",
        R"({"zones": ["b"], "onSignIn": [{"send": "hello_b"}],
            "rules": [{"on": "play", "data": [{"text": "y"}], "do": [{"send": "played_b"}]}]})",
    }));

    ASSERT_TRUE(link.connect());
    // A refused sign-in must leave the connection usable, since the next one is tried without
    // connecting again.
    EXPECT_FALSE(link.signIn(RoomLink::kSid, "c")) << "a zone no scenario names";
    ASSERT_TRUE(link.signIn(RoomLink::kSid, "b"));
    ASSERT_TRUE(link.waitForResponse("hello_b"));
    link.client().send(CommandRequest("play", withText("x")));  // a's play: b neither answers nor refuses
    link.client().send(CommandRequest("play", withText("y")));
    ASSERT_TRUE(link.waitForResponse("played_b"));
    // The two are "hello_b" and "played_b". "x" was sent before "y", so an answer to "x" would
    // have been counted by now.
    EXPECT_EQ(link.count(Kind::ExtensionResponse), 2u);

    link.newClient();
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn(RoomLink::kSid, "a"));
    ASSERT_TRUE(link.waitForResponse("hello_a"));
    struct Case {
        const char* command;
        ParamObject::Ptr params;
        const char* answer;
    };
    // The cases run in this order on one sign-in, so the third also shows that two refusals do not
    // use up the scripted play.
    const Case cases[] = {
        {"play", withText("z"), "error_rs"},   // scripted for other data: refused
        {"play", nullptr, "error_rs"},         // no data at all
        {"play", withText("x"), "played_a"},   // the scripted play is still awaited
        {"other", withText("z"), "other_a"},   // a rule for any data: never refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " -> " + c.answer);
        link.client().send(CommandRequest(c.command, c.params));
        // Takes the next answer whatever its name, so a wrong one shows up in the comparison below
        // and not as a timeout.
        auto answer = link.waitFor(Kind::ExtensionResponse);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->params->getText("cmd"), c.answer);
        if (std::string(c.answer) != "error_rs")
            continue;
        // A refusal holds a false flag, the command and the message, in that order. The failed()
        // check at the end shows that none of the three reads ran past the data.
        PayloadBuffer data(answer->params->getObject("params")->getBuffer("d")->bytes());
        EXPECT_FALSE(data.readBool());
        EXPECT_EQ(data.readText(), "play") << "the refused request's command";
        EXPECT_EQ(data.readText(), "Bài đánh không hợp lệ!");
        EXPECT_FALSE(data.failed());
    }
    link.client().send(CommandRequest("unknown", withText("z")));  // nothing scripts it: silence
    link.client().send(CommandRequest("other"));
    ASSERT_TRUE(link.waitForResponse("other_a"));
    // The count began again with the new client: "hello_a", one answer for each of the four cases,
    // and the last "other_a" make six.
    EXPECT_EQ(link.count(Kind::ExtensionResponse), 6u);
}

// A road numbers its player alike on every run: the lobby zone one way, every other zone
// another, however often and in whatever order the player signs in.
TEST(GamePeer, ARoadNumbersItsPlayerAlikeOnEveryRun)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(R"({"zones": ["lobby", "z1", "z2"], "userIds": {"lobby": 1, "zone": 2}})"));
    // Zones come back after others have been visited, so numbering by a running counter would
    // fail: the third sign-in must give 1 again, not 3.
    const struct {
        const char* zone;
        int32_t id;
    } signIns[] = {{"lobby", 1}, {"z1", 2}, {"lobby", 1}, {"z2", 2}, {"z1", 2}};
    for (const auto& s : signIns) {
        SCOPED_TRACE(s.zone);
        link.newClient();
        ASSERT_TRUE(link.connect());
        ASSERT_TRUE(link.signIn(RoomLink::kSid, s.zone));
        auto signedIn = link.waitFor(Kind::SignIn);
        ASSERT_TRUE(signedIn);
        EXPECT_EQ(signedIn->userAt("user").id, s.id);
    }
    peer::PeerScenario bad;
    std::string error;
    EXPECT_FALSE(peer::PeerScenario::parse(R"({"userIds": {"lobby": 1, "zone": 2}})", bad, error)) << "no zones";
    // An id of 0 is refused as well, even with the zones in place.
    EXPECT_FALSE(peer::PeerScenario::parse(R"({"zones": ["a"], "userIds": {"lobby": 0, "zone": 2}})", bad, error));
}

// At every road's table the invite button asks who waits; a peer that stays silent leaves
// the player under the busy veil with no list to choose from.
TEST(GamePeer, EveryRoadListsPlayersToInvite)
{
    for (const std::string& path : peer::PeerServices::roadScenarios()) {
        SCOPED_TRACE(path);
        peer::PeerScenario scenario;
        std::string error;
        ASSERT_TRUE(peer::PeerScenario::load(path, scenario, error)) << error;
        // The sign-in below uses zones[1], so a scenario with one zone would be read out of range.
        ASSERT_GE(scenario.zones.size(), 2u);
        // The file is read again as text because startPeer is given the JSON itself; the parsed
        // scenario serves only to supply the zone.
        std::ifstream file(path);
        const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

        RoomLink link;
        ASSERT_TRUE(link.startPeer(json));
        ASSERT_TRUE(link.connect());
        ASSERT_TRUE(link.signIn(RoomLink::kSid, scenario.zones[1]));
        link.client().send(CommandRequest("client_listWaitingHandler"));
        auto answer = link.waitForResponse("client_listWaitingHandlerRs");
        ASSERT_TRUE(answer);
        PayloadBuffer data(answer->params->getObject("params")->getBuffer("d")->bytes());
        // The decoded list is a bare pointer that nothing here deletes, so the scope is opened
        // before decoding and lasts until the names have been checked.
        platform::ReleasePool::Scope scope;
        const ListWaitingData* list = ListWaitingData::decode(data);
        ASSERT_TRUE(list);
        // Without this check an empty list would pass, because the loop below would have nothing
        // to compare.
        ASSERT_GT(list->players.size(), 0u);
        for (size_t i = 0; i < list->players.size(); ++i)
            EXPECT_NE(list->players[i]->name, "lan") << "the player is not among those to invite";
    }
}

TEST(GamePeer, TimersSendUnsolicitedMessages)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(R"({
        "onSignIn": [{"join": "cho1"}],
        "timers": [{"every": 5, "times": 3, "do": [{"send": "tick"}]}]
    })"));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    // No command was sent: the join comes from the "onSignIn" steps alone.
    auto joined = link.waitFor(Kind::RoomJoin);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room().name, "cho1");
    // The first wait collects the three ticks. The second has to run out, which shows that "times"
    // ends the timer.
    ASSERT_TRUE(link.pumpUntil([&] { return link.count(Kind::ExtensionResponse) == 3; }));
    EXPECT_FALSE(link.pumpUntil([&] { return link.count(Kind::ExtensionResponse) > 3; }, std::chrono::milliseconds(50)));
}

TEST(GamePeer, PublicMessagesReachOnlyTheRoom)
{
    peer::GamePeer game;
    peer::PeerScenario scenario;
    std::string error;
    // "*" stands for the room named in the request's own text, so one rule can put the players in
    // different rooms.
    ASSERT_TRUE(peer::PeerScenario::parse(R"({"rules": [{"on": "client_joinroom", "do": [{"join": "*"}]}]})", scenario, error));
    game.setScenario(scenario);
    game.addSession("s1", "an");
    game.addSession("s2", "binh");
    game.addSession("s3", "chi");
    ASSERT_NE(game.start(0), 0);

    // The handlers below keep references to these objects, so they live in a fixed array; a vector
    // that grew would move them.
    struct Player {
        platform::RoomServerClient::Ptr client = platform::RoomServerClient::create();
        std::vector<ClientEvent> got;
    };
    Player players[3];
    const char* rooms[] = {"ban_1", "ban_1", "ban_2"};
    for (int i = 0; i < 3; ++i) {
        Player& p = players[i];
        p.client->setThreadSafeMode(true);
        p.client->addEventListener(Kind::PublicMessage, [&p](const ClientEvent& e) { p.got.push_back(e); });
        // Each handler sends the next request: connected leads to sign-in, signed in leads to
        // joining a room. They are added before connect so that no event is missed. The index is
        // captured by value because the loop variable is gone when they run.
        p.client->addEventListener(Kind::Connection, [&p, i](const ClientEvent&) {
            auto params = ParamObject::create();
            params->putText("sidAuthen", "s" + std::to_string(i + 1));
            p.client->send(platform::SignInRequest("", "", "zone", params));
        });
        p.client->addEventListener(Kind::SignIn, [&p, &rooms, i](const ClientEvent&) {
            p.client->send(CommandRequest("client_joinroom", withText(rooms[i])));
        });
        p.client->connect("127.0.0.1", game.port());
    }
    // Pumps all three clients, tests the condition, then waits up to 5 ms on the first client
    // only. News for the other two is picked up on the next round. Returns false once the time is
    // up.
    auto pumpAll = [&](const std::function<bool()>& done, std::chrono::milliseconds wait = RoomLink::kWait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& p : players)
                p.client->pumpEvents();
            if (done())
                return true;
            players[0].client->waitForEvents(std::chrono::milliseconds(5));
        }
        return false;
    };
    // The chat requests below take the room id from the client, so all three joins must have
    // arrived first.
    ASSERT_TRUE(pumpAll([&] {
        for (auto& p : players)
            if (!p.client->lastJoinedRoom().valid())
                return false;
        return true;
    }));
    players[0].client->send(platform::ChatRequest("chào", players[0].client->lastJoinedRoom().id));
    // This player sits in "ban_2" but addresses the id of "ban_1".
    players[2].client->send(platform::ChatRequest("wrong room", players[0].client->lastJoinedRoom().id));
    // The sender gets a copy of the message too, so both players in "ban_1" end up with one.
    ASSERT_TRUE(pumpAll([&] { return players[0].got.size() == 1 && players[1].got.size() == 1; }));
    EXPECT_EQ(players[1].got[0].userAt("sender").name, "an");
    EXPECT_EQ(players[1].got[0].params->getText("message"), "chào");
    // Only members speak in a room, and the others' rooms stay quiet.
    ASSERT_TRUE(game.waitFor([](const auto& log) {
        int n = 0;
        for (const auto& r : log)
            n += r.kind == "publicMsg";
        return n == 2;
    }));
    // The condition is never true, so this pumps for the full 50 ms and its result is of no
    // interest.
    pumpAll([] { return false; }, std::chrono::milliseconds(50));  // a little longer, for anything stray
    EXPECT_EQ(players[0].got.size(), 1u);
    EXPECT_TRUE(players[2].got.empty());
    // The clients go while the peer, the room names and the players their handlers refer to still
    // exist.
    for (auto& p : players)
        p.client.reset();
}
