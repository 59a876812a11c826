// The web peer's top-up endpoints: what they answer to the client's forms and what they refuse.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>

#include "tools/peer/WebPeer.h"

namespace {

// Every test gets its own peer and client, so the request log read at the end of a test holds just
// what that test sent.
class StorePeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        WebPeer::Data data;
        ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
        peer = std::make_unique<WebPeer>(data);
        // Port 0 leaves the choice of a free port to the system. The client comes after the start
        // because it needs the port that was really bound.
        ASSERT_GT(peer->start(0), 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", peer->port());
    }
    std::unique_ptr<WebPeer> peer;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace

TEST_F(StorePeerTest, TheSyntaxFillsInOnlyWellFormedValuesTheOptionsOffer)
{
    // A null reply means the case checks the status alone. The payload field may be empty but not
    // left out, and 1%202 decodes to "1 2", which is not a number.
    const struct {
        const char* path;
        const char* body;
        int status;
        const char* reply;
    } cases[] = {
        {"/cashin/smssyntax", "uid=12&aid=30&money=20000&payload=&carrierName=viettel", 200,
         R"({"sid":"8777","syntax":"ORV NAP 12 20000 viettel"})"},
        {"/cashin/smssyntax", "uid=12&aid=30&money=30000&payload=&carrierName=viettel", 400, nullptr},
        {"/cashin/smssyntax", "uid=12&aid=30&money=20000&payload=&carrierName=sfone", 400, nullptr},
        {"/cashin/smssyntax", "uid=12&aid=30&money=20000&carrierName=viettel", 400, nullptr},
        {"/cashin/smssyntax", "uid=1%202&aid=30&money=20000&payload=&carrierName=viettel", 400, nullptr},
        {"/cashin/smspartner", "uid=12&aid=30", 200, nullptr},
        {"/cashin/smspartner", "uid=12", 400, nullptr},
        {"/cashin/items?aid=30", "", 200, nullptr},
        {"/cashin/items?aid=x", "", 400, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        auto r = client->Post(c.path, c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        if (c.reply) {
            EXPECT_EQ(r->body, c.reply);
        }
    }
    // Five of the nine cases post to this path. Four of them are refused with 400, so the log must
    // keep refused requests too.
    const auto logged = peer->requestsTo("/cashin/smssyntax");
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0].body, "uid=12&aid=30&money=20000&payload=&carrierName=viettel");
}
