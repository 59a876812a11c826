/*
 * Drives a RoomServerClient against a peer that answers by JSON rules, and checks the events the
 * client hands back. Most cases start the peer with a script, connect, sign in, send a request and
 * wait for the event kind that should follow. What the server sends gathers in the client's queue,
 * and listeners run when the test pumps, so a wait either pumps or just watches the queue length.
 * Cases that need special traffic put it in the script under "go" and trigger it by sending that
 * command once the session stands.
 */
#include "platform/room/RoomServerClient.h"

#include <gtest/gtest.h>
#include <thread>

#include <boost/asio.hpp>

#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/room/RoomProtocol.h"
#include "platform/testing/TestHost.h"
#include "tools/peer/RoomLink.h"

using platform::ClientEvent;
using platform::CommandRequest;
using platform::ParamObject;
using platform::PayloadBuffer;
using platform::RoomServerClient;
using peer::RoomLink;
using Kind = ClientEvent::Kind;

namespace {

// Answers "echo" with "echo_rs" carrying the same data, and "go" with
// whatever the case puts in the rule.
std::string scenarioWith(const std::string& goActions, const std::string& extra = "")
{
    // goActions is pasted inside the brackets of a JSON list, so several actions are joined by
    // commas and bring no brackets of their own. extra lands after the rules array has closed, so
    // a non-empty one has to start with a comma.
    return R"({"rules": [
        {"on": "client_joinroom", "do": [{"join": "*"}]},
        {"on": "go", "do": [)" + goActions + R"(]}
    ])" + extra + "}";
}

}  // namespace

TEST(RoomServerClient, SignsInAndCarriesExtensionRequests)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(R"({"rules": [
        {"on": "info_player", "data": [{"int": 7}],
         "do": [{"send": "info_player_rs", "data": [{"text": "Lan"}, {"double": 2.5}]}]}
    ]})"));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    EXPECT_EQ(link.client().mySelf().name, RoomLink::kName);  // named from the session
    EXPECT_GE(link.client().mySelf().id, 0);

    // The peer's log is indexed next, so an empty one must end the case here rather than be read
    // out of range.
    const auto signIns = link.peer().requests();
    ASSERT_FALSE(signIns.empty());
    EXPECT_EQ(signIns[0].kind, "signIn");
    EXPECT_EQ(signIns[0].zone, "zone");
    EXPECT_EQ(signIns[0].params->getText("sidAuthen"), RoomLink::kSid);

    auto params = ParamObject::create();
    auto buf = PayloadBuffer::create();
    // The 7 matches the int that the rule lists under "data" for info_player.
    buf->writeInt(7);
    params->putBuffer(ParamObject::kData, buf);
    link.client().send(CommandRequest("info_player", params));
    const auto answer = link.waitForResponse("info_player_rs");
    ASSERT_TRUE(answer);
    // The event's own map holds the command's parameters as a nested object, and the payload sits
    // inside that under "d", hence the two steps.
    PayloadBuffer::Ptr d = answer->params->getObject("params")->getBuffer("d");
    ASSERT_TRUE(d);
    // Reads follow the order of the rule's data list, text and then double. 2.5 is exact in
    // binary, so plain equality holds, and failed() comes last so that it covers both reads.
    EXPECT_EQ(d->readText(), "Lan");
    EXPECT_EQ(d->readDouble(), 2.5);
    EXPECT_FALSE(d->failed());

    // No object and an empty object are the same on the wire.
    link.client().send(CommandRequest("timetour"));
    link.client().send(CommandRequest("timetour", ParamObject::create()));
    // Both sends must arrive as a params object that is present but empty, with no payload. The
    // count is taken afresh over the whole log at each check, so it does not matter whether the
    // two requests arrive together.
    ASSERT_TRUE(link.peer().waitFor([](const auto& log) {
        int n = 0;
        for (const auto& r : log)
            n += r.command == "timetour" && r.params && r.params->size() == 0 && !r.hasData;
        return n == 2;
    }));
}

TEST(RoomServerClient, SignInRefusalsCarryJsonText)
{
    // Each case holds a function rather than an object, so its parameters are built when the case
    // runs. The three differ just in sidAuthen: a text nobody registered, no entry, and an int
    // where a text belongs.
    const struct { const char* why; std::function<ParamObject::Ptr()> params; } cases[] = {
        {"unknown session", [] { auto p = ParamObject::create(); p->putText("sidAuthen", "nope"); return p; }},
        {"no session", [] { return ParamObject::create(); }},
        {"session of the wrong type", [] { auto p = ParamObject::create(); p->putInt("sidAuthen", 5); return p; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RoomLink link;
        // With "{}" the script holds no rules, so the refusal comes from the peer's own session
        // check and not from a scripted answer.
        ASSERT_TRUE(link.startPeer("{}"));
        ASSERT_TRUE(link.connect());
        link.client().send(platform::SignInRequest("", "", "zone", c.params()));
        const auto refused = link.waitFor(Kind::SignInError);
        ASSERT_TRUE(refused);
        // rfind with position 0 can match at the very start or not at all, which makes this a
        // "starts with" test: 0 means the text opens with the JSON key, npos that it does not.
        EXPECT_EQ(refused->params->getText("errorMessage").rfind("{\"msg\":", 0), 0u);
        EXPECT_FALSE(link.client().mySelf().valid());
    }
}

TEST(RoomServerClient, ConnectingWhereNothingListensFails)
{
    // Outlives the block below, which ends the peer's life and leaves a port number that was free
    // a moment ago and has no listener any more.
    uint16_t freePort;
    {
        peer::GamePeer closed;
        freePort = closed.start(0);
        // A 0 would mean there is no real port to try, and the first case would turn into a copy
        // of the "port 0" one.
        ASSERT_NE(freePort, 0);
    }
    RoomLink link;
    link.newClient();
    // The port is an int32_t so that 70000 reaches connect() unchanged; in 16 bits it would wrap
    // to 4464 and test some ordinary port instead.
    const struct { const char* why; std::string host; int32_t port; } cases[] = {
        {"closed port", "127.0.0.1", freePort},
        {"port 0", "127.0.0.1", 0},
        {"port past 65535", "127.0.0.1", 70000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The same client takes all three attempts, so a failed one must also leave it able to try
        // again.
        link.client().connect(c.host, c.port);
        const auto e = link.waitFor(Kind::Connection);
        ASSERT_TRUE(e);
        // A failed attempt is reported by the same Connection event as a good one, with success
        // set to false, so a listener has to read the flag and not just the kind.
        EXPECT_FALSE(e->params->getBool("success"));
        EXPECT_FALSE(link.client().isConnected());
    }
}

TEST(RoomServerClient, HostileFramesCloseTheConnection)
{
    // The raw cases start with a four-byte length: 00100001 is 1,048,577, one byte over 1 MiB, and
    // 00000010 promises 16 bytes of which three follow. That second one is not malformed as far as
    // it goes, so it ends as "closed" when the peer hangs up; the other cases keep the default
    // reason "protocol".
    const struct { const char* why; std::string actions; const char* reason = "protocol"; } cases[] = {
        {"frame longer than 1 MiB", R"({"raw": "00100001"})"},
        {"empty frame", R"({"raw": "00000000"})"},
        {"frame cut short", R"({"raw": "0000001081a16b"}, {"close": true})", "closed"},
        {"garbage body", R"({"raw": "00000004c1c1c1c1"})"},
        {"huge array declared", R"({"raw": "0000000581a161ddffffffff"})"},
        {"body not a map", R"({"raw": "0000000193"})"},
        {"kind of the wrong type", R"({"frame": {"k": 5}})"},
        {"no kind", R"({"frame": {"cmd": "x"}})"},
        {"cmd of the wrong type", R"({"frame": {"k": "ext", "cmd": 5, "params": {}}})"},
        {"params of the wrong type", R"({"frame": {"k": "ext", "cmd": "x", "params": "p"}})"},
        {"room of the wrong type", R"({"frame": {"k": "roomJoin", "room": "cho1"}})"},
        {"room id of the wrong type", R"({"frame": {"k": "roomJoin", "room": {"id": "1", "name": "cho1"}}})"},
        {"user of the wrong type", R"({"frame": {"k": "signInOk", "user": 3}})"},
        {"sender missing", R"({"frame": {"k": "publicMsg", "message": "hi", "data": {}}})"},
        {"pong without seq", R"({"frame": {"k": "pong"}})"},
        // {"k": "ext", "cmd": "x", "params": nil} and the same with an empty array
        {"params nil", R"({"raw": "0000001583a16ba3657874a3636d64a178a6706172616d73c0"})"},
        {"params an array", R"({"raw": "0000001583a16ba3657874a3636d64a178a6706172616d7390"})"},
        {"disconnect reason not a text", R"({"frame": {"k": "disconnect", "reason": 5}})"},
        {"disconnect without a reason", R"({"frame": {"k": "disconnect"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Declared before the link, so it is destroyed after it and still listens while the link
        // goes down.
        platform::LogCapture log;
        RoomLink link;
        ASSERT_TRUE(link.startPeer(scenarioWith(c.actions)));
        ASSERT_TRUE(link.connect());
        ASSERT_TRUE(link.signIn());
        // The bad frame is sent in answer to this, after sign-in has succeeded, so the loss below
        // cannot stem from the handshake.
        link.client().send(CommandRequest("go"));
        const auto lost = link.waitFor(Kind::ConnectionLost);
        ASSERT_TRUE(lost);
        EXPECT_EQ(lost->params->getText("reason"), c.reason);
        EXPECT_FALSE(link.client().isConnected());
        // A frame that fails its checks must not reach listeners in part: an "ext" frame with bad
        // params yields the loss and no response event.
        EXPECT_EQ(link.count(Kind::ExtensionResponse), 0u);
        EXPECT_TRUE(log.contains("RoomServerClient: "));
        // Still healthy: the same client connects again.
        ASSERT_TRUE(link.connect());
        // The peer still runs the same script, but "go" is not sent again, so the new session
        // stays up.
        ASSERT_TRUE(link.signIn());
    }
}

TEST(RoomServerClient, PublicMessagesAreRelayedWithTheSessionName)
{
    RoomLink link;
    // Two messages in a fixed order: the first has a number where data should hold the user name,
    // the second a number as its message and a text as its data.
    ASSERT_TRUE(link.startPeer(scenarioWith(
        R"({"frame": {"k": "publicMsg", "room": 1, "sender": {"id": 9, "name": "x"}, "message": "a", "data": {"userName": 5}}},
           {"frame": {"k": "publicMsg", "room": 1, "sender": {"id": 9, "name": "x"}, "message": 3, "data": "no object"}})")));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());

    auto join = ParamObject::create();
    auto buf = PayloadBuffer::create();
    // The rule's "join": "*" takes the room name from the request, so the text written here comes
    // back as the name of the joined room.
    buf->writeText("ban_1");
    join->putBuffer("d", buf);
    link.client().send(CommandRequest("client_joinroom", join));
    const auto joined = link.waitFor(Kind::RoomJoin);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room().name, "ban_1");
    EXPECT_EQ(link.client().lastJoinedRoom().name, "ban_1");

    auto data = ParamObject::create();
    data->putText("userName", "Lan tự đặt");
    // The room id comes from lastJoinedRoom(), which is filled by the join awaited above; sent
    // earlier, the message would have no room to go to.
    link.client().send(platform::ChatRequest("Xin chào", link.client().lastJoinedRoom().id, data));
    const auto msg = link.waitFor(Kind::PublicMessage);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->params->getText("message"), "Xin chào");
    EXPECT_EQ(msg->params->getObject("data")->getText("userName"), "Lan tự đặt");
    EXPECT_EQ(msg->userAt("sender").name, RoomLink::kName);  // the server's name, not the sender's claim
    EXPECT_EQ(msg->userAt("sender").id, link.client().mySelf().id);

    // Fields another player wrote may hold anything: a wrong type is missing, never a fault.
    link.client().send(CommandRequest("go"));
    // The two waits return the two scripted messages in the order they were sent, so the first is
    // the one with the wrong name.
    const auto wrongName = link.waitFor(Kind::PublicMessage);
    const auto wrongData = link.waitFor(Kind::PublicMessage);
    ASSERT_TRUE(wrongName && wrongData);
    EXPECT_EQ(wrongName->params->getObject("data")->getText("userName"), "");
    EXPECT_EQ(wrongData->params->getText("message"), "");
    // Data of the wrong type arrives as an empty object, not as null, so a listener may read from
    // it without a check.
    ASSERT_TRUE(wrongData->params->getObject("data"));
    EXPECT_EQ(wrongData->params->getObject("data")->size(), 0u);
    // This is the line between the two kinds of bad input: a wrong type in what a player wrote is
    // tolerated, while one in the frame's own fields, such as "cmd" or "room", ends the
    // connection.
    EXPECT_TRUE(link.client().isConnected());

    // No room joined yet: dropped before it leaves.
    link.client().send(platform::ChatRequest("x", -1));
}

TEST(RoomServerClient, EventsRunOnlyInsidePumpEvents)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(scenarioWith(R"({"send": "a"}, {"send": "b"}, {"join": "cho1"})")));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());

    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> order;
    bool offThread = false;
    auto& client = link.client();
    // Both listeners write to one vector, so it shows the order across event kinds and not just
    // within one. The flag is set with |=, so a single call on a wrong thread stays recorded.
    client.addEventListener(Kind::ExtensionResponse, [&](const ClientEvent& e) {
        offThread |= std::this_thread::get_id() != main;
        order.push_back(e.params->getText("cmd"));
    });
    client.addEventListener(Kind::RoomJoin, [&](const ClientEvent&) {
        offThread |= std::this_thread::get_id() != main;
        order.push_back("join");
    });
    client.send(CommandRequest("go"));
    // Wait on the queue itself, without pumping: nothing may run meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + RoomLink::kWait;
    // The wait may end with fewer than three events queued, so the count is checked again each
    // time round. The deadline keeps a lost event from hanging the test.
    while (client.pendingEvents() < 3 && std::chrono::steady_clock::now() < deadline)
        client.waitForEvents(std::chrono::milliseconds(50));
    // Exactly three: the events of connecting and signing in were taken out before, so what waits
    // here comes from "go" alone.
    ASSERT_EQ(client.pendingEvents(), 3u);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(client.pumpEvents(), 3u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "join"}));
    EXPECT_FALSE(offThread);
}

TEST(RoomServerClient, LagMonitorFollowsTheVirtualClock)
{
    // Declared before the link, so the screen host whose time the client's clock reads is still
    // there when the link is destroyed.
    platform::testing::TestHost host;
    RoomLink link;
    ASSERT_TRUE(link.startPeer("{}"));
    link.newClient();
    // The clock and the monitor are set on a new client before it connects, so pings are timed by
    // the frames this test runs and not by real time.
    link.client().setClock([] { return platform::ScreenHost::instance().elapsedTime(); });
    link.client().enableLagMonitor(true, 3, 6);
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());

    // A stand-in for the watchdog the session attaches: one-second ticks, reset by each ping-pong.
    int ticks = 0;
    bool lag = false;
    int owner;
    // &owner serves just as a key for unscheduling; its value is not read. ++ticks is compared
    // after the increment, so lag turns true at the 21st tick in a row without an answer, and |=
    // keeps it true from then on. With an answer about every three ticks the count stays far below
    // that.
    host.host().clock().schedule(&owner, "watch", [&](float) { lag |= ++ticks > 20; }, 1.0f);
    link.client().addEventListener(Kind::PingPong, [&](const ClientEvent&) { ticks = 0; });

    for (int second = 1; second <= 60; ++second) {
        // Sixty frames make one second of virtual time, so the whole test covers a minute in 3600
        // frames without waiting for one.
        for (int f = 0; f < 60; ++f) {
            host.frame();
            link.client().pumpEvents();
        }
        // Real time is only waited out for the answer to a ping already sent.
        const size_t expected = static_cast<size_t>(second / 3);
        ASSERT_TRUE(link.pumpUntil([&] { return link.count(Kind::PingPong) >= expected; })) << second;
        // The wait above is content with more answers than expected, so the exact count is checked
        // as well to catch a ping sent too often.
        EXPECT_EQ(link.count(Kind::PingPong), expected) << second;
    }
    EXPECT_FALSE(lag);
    EXPECT_TRUE(link.events().back().params->containsKey("lagValue"));
    // The callback refers to ticks and lag, which go before the host does, so it has to be taken
    // off the clock while they still exist.
    host.host().clock().unscheduleAll(&owner);
}

TEST(RoomServerClient, DisconnectsByEitherSide)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(scenarioWith(R"({"disconnect": "kicked"})")));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    // Closing from this side gives a ConnectionLost with the reason "manual" and also clears the
    // signed-in user.
    link.client().disconnect();
    const auto manual = link.waitFor(Kind::ConnectionLost);
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->params->getText("reason"), "manual");
    EXPECT_FALSE(link.client().mySelf().valid());

    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    link.client().send(CommandRequest("go"));
    // When the server ends the session, its reason comes first in a Disconnection event, and
    // ConnectionLost follows for the closed connection. A listener that needs the server's reason
    // reads it from the first.
    const auto told = link.waitFor(Kind::Disconnection);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->params->getText("reason"), "kicked");
    ASSERT_TRUE(link.waitFor(Kind::ConnectionLost));

    platform::LogCapture log;
    link.client().send(CommandRequest("after"));  // dropped, not queued for a later connection
    EXPECT_TRUE(log.contains("dropped, not connected"));
    link.client().disconnect();                   // nothing to close
    // The 100 ms are meant to run out: neither the dropped request nor a disconnect without a
    // connection may queue an event.
    EXPECT_FALSE(link.pumpUntil([&] { return link.client().pendingEvents() > 0; }, std::chrono::milliseconds(100)));
}

TEST(RoomServerClient, ListenerMayDropTheClientDuringThePump)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(scenarioWith(R"({"send": "a"}, {"close": true})")));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    // A second owner beside the link. The handler lets go of both, so from then on the running
    // pump alone keeps the client alive.
    RoomServerClient::Ptr held = link.clientPtr();
    bool dropped = false;
    held->addEventListener(Kind::ConnectionLost, [&](const ClientEvent&) {
        held.reset();  // the session replaces its client inside this handler
        link.dropClient();
        dropped = true;
    });
    // held is null once the handler has run, so the loop works through a plain pointer. That
    // pointer is good only until the pump in which dropped turns true has returned, which is why
    // the loop tests dropped before it touches raw again.
    RoomServerClient* raw = held.get();
    held->send(CommandRequest("go"));
    const auto deadline = std::chrono::steady_clock::now() + RoomLink::kWait;
    while (!dropped && std::chrono::steady_clock::now() < deadline) {
        raw->waitForEvents(std::chrono::milliseconds(50));
        raw->pumpEvents();  // the pump holds the client until it returns
    }
    EXPECT_TRUE(dropped);
}

TEST(RoomServerClient, DebugOutputCarriesNoParameterValues)
{
    platform::LogCapture log;
    RoomLink link;
    ASSERT_TRUE(link.startPeer(R"({"rules": [{"on": "client_joinroom", "do": [{"join": "*"}]}]})"));
    // The session is registered with the peer so that sign-in succeeds; a refusal would end the
    // case before the join request had a chance to be logged.
    link.peer().addSession("sid-secret-4711", "lan");
    auto client = RoomServerClient::create(true);
    client->setThreadSafeMode(true);
    client->connect("127.0.0.1", link.peer().port());
    auto params = ParamObject::create();
    params->putText("sidAuthen", "sid-secret-4711");
    bool signedIn = false;
    client->addEventListener(Kind::SignIn, [&](const ClientEvent&) { signedIn = true; });
    // Both requests leave from this handler, the join right behind the sign-in and without waiting
    // for its answer. The secrets sit in three places: the sign-in parameters, the password
    // argument and a payload buffer.
    client->addEventListener(Kind::Connection, [&](const ClientEvent&) {
        client->send(platform::SignInRequest("", "pass-secret-0815", "zone", params));
        auto join = ParamObject::create();
        auto buf = PayloadBuffer::create();
        buf->writeText("ban_1");
        buf->writeText("table-pass-secret");
        join->putBuffer("d", buf);
        client->send(CommandRequest("client_joinroom", join));
    });
    const auto deadline = std::chrono::steady_clock::now() + RoomLink::kWait;
    while (!signedIn && std::chrono::steady_clock::now() < deadline) {
        client->waitForEvents(std::chrono::milliseconds(50));
        client->pumpEvents();
    }
    ASSERT_TRUE(signedIn);
    // Released before the log is searched, so that anything logged while the client goes away is
    // searched too.
    client.reset();
    // Shows that client output was captured at all; with an empty log the checks below would pass
    // without proving anything.
    EXPECT_TRUE(log.contains("RoomServerClient"));
    for (const char* secret : {"sid-secret", "pass-secret", "table-pass-secret"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

namespace {

// Sends `count` responses named e0, e1, ... on "go".
std::string burstOf(int count)
{
    // For a count of 3 this becomes {"send": "e0"}, {"send": "e1"}, {"send": "e2"}. The separator
    // goes before each entry but the first, since a trailing comma would break the JSON list.
    std::string actions;
    for (int i = 0; i < count; ++i)
        actions += (i ? ", " : "") + std::string(R"({"send": "e)") + std::to_string(i) + R"("})";
    return scenarioWith(actions);
}

// Waits without pumping, so the queue is left whole for the caller. The length is read once more
// at the end, so events that arrive just as time runs out still count.
bool waitForPending(RoomServerClient& client, size_t n)
{
    const auto deadline = std::chrono::steady_clock::now() + 6 * RoomLink::kWait;  // 20,000 frames under the sanitizers
    while (client.pendingEvents() < n && std::chrono::steady_clock::now() < deadline)
        client.waitForEvents(std::chrono::milliseconds(20));
    return client.pendingEvents() >= n;
}

}  // namespace

TEST(RoomServerClient, APumpRunsAtMostItsBudgetAndKeepsTheOrder)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(burstOf(450)));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    std::vector<std::string> order;
    link.client().addEventListener(Kind::ExtensionResponse, [&](const ClientEvent& e) { order.push_back(e.params->getText("cmd")); });
    link.client().send(CommandRequest("go"));
    ASSERT_TRUE(waitForPending(link.client(), 450));

    // 450 is two full budgets and 50 more, so the third pump shows that a pump also stops when the
    // queue runs dry.
    EXPECT_EQ(link.client().pumpEvents(), RoomServerClient::kEventsPerPump);
    EXPECT_EQ(link.client().pumpEvents(), RoomServerClient::kEventsPerPump);
    EXPECT_EQ(link.client().pumpEvents(), 50u);
    ASSERT_EQ(order.size(), 450u);
    for (size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], "e" + std::to_string(i));
}

TEST(RoomServerClient, EachEventsLeftoversGoBeforeTheNextEventRuns)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(burstOf(3)));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());

    // Counts the living probes through a reference, so alive must outlast them all; it is declared
    // before kept for that reason.
    struct Probe : platform::CountedObject {
        explicit Probe(int& alive) : count(alive) { ++count; }
        ~Probe() override { --count; }
        int& count;
    };
    int alive = 0;
    std::vector<int> aliveAtStart;
    platform::Retained<Probe> kept;
    link.client().addEventListener(Kind::ExtensionResponse, [&](const ClientEvent& e) {
        aliveAtStart.push_back(alive);
        auto* probe = new Probe(alive);
        // Gives the creation reference to the pool, so a probe nobody else retains dies when the
        // pool is next drained.
        probe->autorelease();
        if (e.params->getText("cmd") == "e0")
            kept = platform::Retained<Probe>(probe);  // kept by someone: it stays
    });
    link.client().send(CommandRequest("go"));
    ASSERT_TRUE(waitForPending(link.client(), 3));
    link.client().pumpEvents();
    // e0 starts with none alive and its probe is kept, so e1 starts with 1. The probe of e1 is not
    // kept and is gone before e2, which again starts with 1; draining only at the end of the pump
    // would give 0, 1, 2.
    EXPECT_EQ(aliveAtStart, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(alive, 1);
    kept = {};
    EXPECT_EQ(alive, 0);
}

TEST(RoomServerClient, AServerFloodingPastTheQueueIsDropped)
{
    platform::LogCapture log;
    RoomLink link;
    // Ten more than the queue takes, so the bound is passed even though nothing is pumped.
    const int sent = static_cast<int>(RoomServerClient::kMaxQueuedEvents) + 10;
    ASSERT_TRUE(link.startPeer(burstOf(sent)));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    link.client().send(CommandRequest("go"));
    // Nothing is pumped meanwhile: the queue fills, and the loss is queued past the bound.
    ASSERT_TRUE(waitForPending(link.client(), RoomServerClient::kMaxQueuedEvents + 1));
    // One pump runs a limited number of events and the loss is behind all the queued ones, so this
    // wait gets the longer time.
    const auto lost = link.waitFor(Kind::ConnectionLost, 6 * RoomLink::kWait);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->params->getText("reason"), "protocol");
    // Events queued before the bound was hit are still delivered; just the surplus is lost with
    // the connection.
    EXPECT_EQ(link.count(Kind::ExtensionResponse), RoomServerClient::kMaxQueuedEvents);
    EXPECT_FALSE(link.client().isConnected());
    EXPECT_TRUE(log.contains("more events waiting than the queue holds"));
}

TEST(RoomServerClient, AServerThatStopsReadingIsDroppedOnceFourMiBWait)
{
    namespace asio = boost::asio;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    asio::ip::tcp::socket held(io);  // accepted, never read
    // accept() blocks, so it gets its own thread while this one waits for the Connection event.
    // The error_code form keeps a failure from throwing out of the thread, which would end the
    // process.
    std::thread accepting([&] {
        boost::system::error_code ec;
        acceptor.accept(held, ec);
    });

    platform::LogCapture log;
    RoomLink link;
    link.newClient();
    link.client().connect("127.0.0.1", acceptor.local_endpoint().port());
    const auto connected = link.waitFor(Kind::Connection);
    // Joined before the ASSERT, because a failed ASSERT returns from the test and destroying a
    // thread that is still joinable terminates the process.
    accepting.join();
    ASSERT_TRUE(connected && connected->params->getBool("success"));

    // Far more than the kernel's buffers take: the rest must wait in the client.
    const PayloadBuffer::Bytes chunk(1000 * 1000, 0x5a);
    // Five chunks, 5,000,000 bytes, already exceed 4 MiB (4,194,304); 40 of them leave room for
    // whatever the kernel takes first. The loop ends early once the client has given up.
    for (int i = 0; i < 40 && link.client().isConnected(); ++i) {
        auto params = ParamObject::create();
        params->putBuffer(ParamObject::kData, PayloadBuffer::create(chunk));
        link.client().send(CommandRequest("flood", params));
    }
    const auto lost = link.waitFor(Kind::ConnectionLost);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->params->getText("reason"), "protocol");
    EXPECT_TRUE(log.contains("the server has stopped reading"));
}
