/*
 * Checks the static helpers of StoreService that build the requests and read the replies, without
 * any network. The addresses and bodies are put together from global settings and ids, which the
 * fixture sets before each test and puts back afterwards. The readers get a made-up web response
 * and append one record for each well-formed element to the caller's list, returning how many they
 * added. Tables of malformed replies fix what must be left out, and a last good reply in each
 * shows the values that come through.
 */
#include "store/StoreService.h"

#include <gtest/gtest.h>

#include "core/GVariables.h"
#include "core/Settings.h"
#include "platform/testing/TestHost.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

using platform::CountedList;
using platform::WebResponse;

namespace {

// Settings and the two ids are process-wide. The whole settings object is copied on the way in and
// assigned back on the way out, so the example addresses do not leak into other tests; the ids go
// back to zero.
class StoreServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Settings::instance();
        Settings::instance().m_sSmsTopupBase = "https://sms.example";
        Settings::instance().m_sItemListBase = "https://items.example";
        GVariables::m_iPellavoId = 12;
        GVariables::m_IdAppNapChip = 30;
    }
    void TearDown() override
    {
        Settings::instance() = saved;
        GVariables::m_iPellavoId = 0;
        GVariables::m_IdAppNapChip = 0;
    }
    // A reply as the web client hands it over: succeeded means a whole 2xx answer.
    static WebResponse* reply(long status, const std::string& body)
    {
        // Success is derived from the status, so 200 to 299 count as answered. The tables pass -1
        // for a request that got no answer, which comes out as not succeeded.
        WebResponse* response = WebResponse::create(platform::WebRequest::create());
        response->setResponseCode(status);
        response->setSucceed(status >= 200 && status < 300);
        response->setResponseData(body);
        return response;
    }

    platform::testing::TestHost host;
    Settings saved;
};

}  // namespace

TEST_F(StoreServiceTest, AddressesAndBodiesAreTheServicesExactForms)
{
    EXPECT_EQ(StoreService::smsPartnerUrl(), "https://sms.example/cashin/smspartner");
    EXPECT_EQ(StoreService::smsPartnerBody(), "uid=12&aid=30");
    EXPECT_EQ(StoreService::itemListUrl(), "https://items.example/cashin/items?aid=30");
    EXPECT_EQ(StoreService::smsSyntaxUrl(), "https://sms.example/cashin/smssyntax");
    EXPECT_EQ(StoreService::smsSyntaxBody("50000", "viettel"), "uid=12&aid=30&money=50000&payload=&carrierName=viettel");
    // The id is written as a signed number: -7 keeps its minus sign in the body.
    GVariables::m_iPellavoId = -7;
    EXPECT_EQ(StoreService::smsPartnerBody(), "uid=-7&aid=30");
}

TEST_F(StoreServiceTest, ThePurchaseRequestIsCompactJsonWithItsMembersInOrder)
{
    // The text is compared byte for byte, so member order and the lack of spaces matter. Quotes
    // and backslashes get a backslash and a line break becomes \n, while the accented letter stays
    // as plain UTF-8. An empty item is still sent as an empty string.
    const struct {
        const char* item;
        const char* json;
    } cases[] = {
        {"abc", R"({"item":"abc","idPellavo":12,"idApp":30})"},
        {"a\"b\\c", R"({"item":"a\"b\\c","idPellavo":12,"idApp":30})"},
        {"", R"({"item":"","idPellavo":12,"idApp":30})"},
        {"gói\n1", "{\"item\":\"gói\\n1\",\"idPellavo\":12,\"idApp\":30}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(StoreService::paymentRequest(c.item), c.json);
    }
}

TEST_F(StoreServiceTest, SmsOptionsComeOnlyFromWellTypedElementsOfAWholeReply)
{
    // Any one wrong field drops its element, but not the others: the last case has four elements,
    // of which the 7 and the null are skipped and two are kept. Money must be a whole number that
    // fits 32 bits, so 4294967296, which is 2 to the 32nd, is refused. Amount may be a fraction.
    const struct {
        const char* why;
        long status;
        const char* body;
        size_t records;
    } cases[] = {
        {"no answer", -1, "", 0},
        {"server error page", 500, "<html>busy</html>", 0},
        {"a list on an error status", 500, R"({"list":[{"money":1,"des":"x","amount":1}]})", 0},
        {"not JSON", 200, "list", 0},
        {"an array, not an object", 200, R"([{"money":1,"des":"x","amount":1}])", 0},
        {"no list", 200, R"({"lists":[]})", 0},
        {"list not an array", 200, R"({"list":{"money":1,"des":"x","amount":1}})", 0},
        {"empty list", 200, R"({"list":[]})", 0},
        {"money as text", 200, R"({"list":[{"money":"10000","des":"x","amount":1}]})", 0},
        {"money as a fraction", 200, R"({"list":[{"money":10000.5,"des":"x","amount":1}]})", 0},
        {"money beyond 32 bits", 200, R"({"list":[{"money":4294967296,"des":"x","amount":1}]})", 0},
        {"no des", 200, R"({"list":[{"money":1,"amount":1}]})", 0},
        {"des a number", 200, R"({"list":[{"money":1,"des":5,"amount":1}]})", 0},
        {"amount as text", 200, R"({"list":[{"money":1,"des":"x","amount":"1"}]})", 0},
        {"amount missing", 200, R"({"list":[{"money":1,"des":"x"}]})", 0},
        {"amount a fraction", 200, R"({"list":[{"money":1,"des":"x","amount":1.5}]})", 1},
        {"a bad element among good ones", 200,
         R"({"list":[{"money":1,"des":"a","amount":1},7,null,{"money":2,"des":"b","amount":2}]})", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CountedList<DataSMS> options;
        // The returned count and the list's growth are checked apart, since a reader could report
        // one number and append another.
        EXPECT_EQ(StoreService::readSmsOptions(reply(c.status, c.body), options), c.records);
        EXPECT_EQ(options.size(), c.records);
    }
    CountedList<DataSMS> none;
    // A null response reads as no options.
    EXPECT_EQ(StoreService::readSmsOptions(nullptr, none), 0u);

    CountedList<DataSMS> options;
    options.pushBack(DataSMS::create(5, "kept", 5));
    ASSERT_EQ(StoreService::readSmsOptions(
                  reply(200, R"({"list":[{"money":10000,"des":"Nhận 8.000 chip","amount":10000.25}]})"), options),
              1u);
    ASSERT_EQ(options.size(), 2u) << "appended after what was there";
    EXPECT_EQ(options[1]->money, 10000);
    EXPECT_EQ(options[1]->des, "Nhận 8.000 chip");
    EXPECT_DOUBLE_EQ(options[1]->amount, 10000.25);
}

TEST_F(StoreServiceTest, ItemsComeOnlyFromWellTypedElementsOfAWholeReply)
{
    // This reply is a bare array, where the SMS options sit in an object under "list". Money must
    // be whole here as well, so 1.5 drops the item.
    const struct {
        const char* why;
        long status;
        const char* body;
        size_t records;
    } cases[] = {
        {"no answer", -1, "", 0},
        {"server error page", 500, "<html>", 0},
        {"items on an error status", 503, R"([{"item_id":"a","usd":1,"money":1,"bonus":0}])", 0},
        {"an object, not an array", 200, R"({"item_id":"a","usd":1,"money":1,"bonus":0})", 0},
        {"empty", 200, "[]", 0},
        {"item id a number", 200, R"([{"item_id":7,"usd":1,"money":1,"bonus":0}])", 0},
        {"usd as text", 200, R"([{"item_id":"a","usd":"1","money":1,"bonus":0}])", 0},
        {"money a fraction", 200, R"([{"item_id":"a","usd":1,"money":1.5,"bonus":0}])", 0},
        {"bonus missing", 200, R"([{"item_id":"a","usd":1,"money":1}])", 0},
        {"mixed", 200, R"([{"item_id":"a","usd":1,"money":2,"bonus":3},"b",{"item_id":"c","usd":4,"money":5,"bonus":6}])", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CountedList<DataConfigIAP> items;
        EXPECT_EQ(StoreService::readItemList(reply(c.status, c.body), items), c.records);
        EXPECT_EQ(items.size(), c.records);
    }
    CountedList<DataConfigIAP> items;
    // The three amounts differ, so a reader that mixed up the fields would be caught. The escaped
    // quote must arrive as a plain one in the id.
    ASSERT_EQ(StoreService::readItemList(reply(200, R"([{"item_id":"x\"y","usd":20000,"money":18000,"bonus":9}])"), items), 1u);
    EXPECT_EQ(items[0]->item_id, "x\"y");
    EXPECT_EQ(items[0]->usd, 20000);
    EXPECT_EQ(items[0]->money, 18000);
    EXPECT_EQ(items[0]->bonus, 9);
}
