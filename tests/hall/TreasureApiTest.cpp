/*
 * Checks how treasure and mission requests are addressed and how their replies are read. The first
 * tests work on addresses and bodies alone; the last sends real requests to a local peer and reads
 * both its log and its replies. The addresses are built from process-wide settings and variables,
 * so the fixture fills these before each test and puts them back afterwards.
 */
#include "hall/TreasureApi.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/GVariables.h"
#include "core/Settings.h"
#include "platform/testing/TestHost.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebResponse.h"
#include "tools/peer/WebPeer.h"

using namespace std::chrono_literals;
using platform::WebResponse;

namespace {

class TreasureApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A full copy is taken before the base address is changed, so TearDown can put every
        // setting back, not just that one.
        saved = Settings::instance();
        Settings::instance().m_sMissionBase = "https://box.example";
        GVariables::m_iPellavoId = 1002;
        GVariables::m_IdAppNapChip = 30;
        // Holds an ampersand, an equals sign and a space, which would break up the query if they
        // went out unencoded.
        GVariables::m_sSid = "a&b=c d";
    }
    void TearDown() override
    {
        // Requests still under way are dropped before the settings and variables they were built
        // from are reset.
        platform::WebClient::instance().dropAll();
        Settings::instance() = saved;
        GVariables::m_iPellavoId = 0;
        GVariables::m_IdAppNapChip = 0;
        GVariables::m_sSid.clear();
    }

    platform::testing::TestHost host;
    Settings saved;
};

TEST_F(TreasureApiTest, AddressesKeepTheKeyOrderAndEncodeEveryValue)
{
    // In the sid, & becomes %26, = becomes %3D and the space %20. Every call is given -5, but only
    // ClaimMission puts it in the address, as bid.
    const struct {
        TreasureApi::Call call;
        const char* url;
    } cases[] = {
        {TreasureApi::Call::TreasureList, "https://box.example/v1/box/treasure/list?uid=1002&aid=30&sid=a%26b%3Dc%20d"},
        {TreasureApi::Call::MissionList, "https://box.example/v1/box/mission/list?uid=1002&aid=30&sid=a%26b%3Dc%20d"},
        {TreasureApi::Call::OpenChest, "https://box.example/v1/box/treasure?uid=1002&aid=30&sid=a%26b%3Dc%20d"},
        {TreasureApi::Call::ClaimMission, "https://box.example/v1/box/mission?uid=1002&aid=30&sid=a%26b%3Dc%20d&bid=-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TreasureApi::url(c.call, -5), c.url);
        platform::WebRequest* r = TreasureApi::request(c.call, -5, [](WebResponse*) {});
        // The session travels in the address itself, with headers and body empty, so the request
        // has to be marked as holding a secret.
        EXPECT_TRUE(r->holdsSecret());
        EXPECT_TRUE(r->headers().empty());
        EXPECT_TRUE(r->body().empty());
        EXPECT_EQ(r->method(), platform::WebRequest::Method::Get);
    }
}

TEST_F(TreasureApiTest, RepliesAreJudgedByTheirBodyWhateverTheStatus)
{
    // Readable means the body parsed; granted also needs a status that is the number 1. So {} is
    // readable but not granted, and neither is the text "1".
    const struct {
        const char* why;
        bool response;
        long status;
        const char* body;
        bool readable;
        bool granted;
    } cases[] = {
        {"no response", false, -1, "", false, false},
        {"empty body", true, 200, "", false, false},
        {"not JSON", true, 200, "<html>", false, false},
        {"refused", true, 200, R"({"status":0})", true, false},
        {"no status", true, 200, "{}", true, false},
        {"status of another kind", true, 200, R"({"status":"1"})", true, false},
        {"granted", true, 200, R"({"status":1,"data":{"amount":5000,"numDial":2}})", true, true},
        {"granted with a server error", true, 500, R"({"status":1})", true, true},
        {"no answer at all", true, -1, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Stays null in the first row: the three readers must take a missing response as a
        // refusal.
        WebResponse* response = nullptr;
        if (c.response) {
            response = WebResponse::create(platform::WebRequest::create());
            response->setResponseCode(c.status);
            // Only 200 counts as a success here, so the row with status 500 is marked as failed
            // and must still be granted by its body.
            response->setSucceed(c.status == 200);
            response->setResponseData(c.body);
        }
        rapidjson::Document doc;
        EXPECT_EQ(TreasureApi::readBody(response, doc), c.readable);
        EXPECT_EQ(TreasureApi::isGranted(response), c.granted);
        EXPECT_EQ(TreasureApi::readOpened(response).opened, c.granted);
    }
    WebResponse* won = WebResponse::create(platform::WebRequest::create());
    won->setResponseData(R"({"status":1,"data":{"amount":100000,"numDial":2}})");
    EXPECT_EQ(TreasureApi::readOpened(won).amount, 100000);
    EXPECT_EQ(TreasureApi::readOpened(won).numDial, 2);
}

TEST_F(TreasureApiTest, TheTreasureListReadsChestsAndOpeningsLeft)
{
    TreasureApi::TreasureList list;
    ASSERT_TRUE(TreasureApi::readTreasureList(
        R"({"data":{"treasures":[{"bid":"11","value":"50000"},{"bid":7,"value":100000},"x"],"dialNum":3}})", list));
    EXPECT_EQ(list.dialNum, 3);
    // The bare "x" is no object but still takes a place, so three entries give three chests, the
    // last with bid 0.
    ASSERT_EQ(list.chests.size(), 3u);
    EXPECT_EQ(list.chests[0].bid, 11);
    EXPECT_EQ(list.chests[0].value, "50000");
    EXPECT_EQ(list.chests[1].bid, 0) << "bid is a text holding a number";
    EXPECT_EQ(list.chests[1].value, "");
    EXPECT_EQ(list.chests[2].bid, 0);
    for (const char* bad : {"", "[]", R"({"data":[]})", R"({"data":{"treasures":)"}) {
        SCOPED_TRACE(bad);
        TreasureApi::TreasureList untouched;
        // A marker value: a body that can't be read must leave the caller's list as it was.
        untouched.dialNum = 9;
        EXPECT_FALSE(TreasureApi::readTreasureList(bad, untouched));
        EXPECT_EQ(untouched.dialNum, 9);
    }
}

TEST_F(TreasureApiTest, AgainstThePeerTheSessionTravelsAsOneValue)
{
    WebPeer::Data data;
    std::string error;
    ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
    WebPeer peer(data);
    ASSERT_GT(peer.start(0), 0);
    Settings::instance().m_sMissionBase = peer.baseUrl();
    // Were the & not encoded, the peer would see a shorter sid and a separate x; the checks on the
    // logged parameters rule out both.
    GVariables::m_sSid = peer.issueSession(1002, "Lan") + "&x=1";  // not a session the peer knows
    platform::CancelToken owner;
    bool refused = true;
    TreasureApi::send(TreasureApi::Call::ClaimMission, 21, owner, [&](WebResponse* r) { refused = !TreasureApi::isGranted(r); });
    ASSERT_TRUE(platform::WebClient::instance().waitIdle(5s));
    // A frame is run after the client falls idle, and only then is the callback's result read.
    host.frame();
    EXPECT_TRUE(refused);
    const auto sent = peer.requestsTo("/v1/box/mission");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.count("x"), 0u);
    EXPECT_EQ(sent[0].params.find("sid")->second, GVariables::m_sSid);
    EXPECT_EQ(sent[0].params.find("bid")->second, "21");

    // A session the peer knows, so the same path now leads to a granted opening.
    GVariables::m_sSid = peer.issueSession(1002, "Lan");
    TreasureApi::Opened opened;
    TreasureApi::send(TreasureApi::Call::OpenChest, 0, owner, [&](WebResponse* r) { opened = TreasureApi::readOpened(r); });
    bool dropped = true;
    {
        // The token dies at the end of this block while its request may still be under way. Its
        // callback would clear the flag, which is declared outside the block so that it outlives
        // the request.
        platform::CancelToken popup;  // closed before the reply
        TreasureApi::send(TreasureApi::Call::OpenChest, 0, popup, [&](WebResponse*) { dropped = false; });
    }
    ASSERT_TRUE(platform::WebClient::instance().waitIdle(5s));
    host.frame();
    EXPECT_TRUE(opened.opened);
    EXPECT_EQ(opened.amount, 100000);
    EXPECT_EQ(opened.numDial, 2);
    EXPECT_TRUE(dropped);
}

}  // namespace
