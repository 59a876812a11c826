/*
 * Calls the request methods one by one and compares the command and payload bytes that arrive in
 * sent. The expected payloads are built by hand with Wire, so a field that changes its place or
 * width shows up as a byte difference. Bad input must return false and send nothing, and passwords
 * must stay out of the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "games/binh/BINH_SFSRequest.h"
#include "platform/base/DebugLog.h"
#include "tests/games/binh/BinhNotices.h"

using namespace binh_test;
using platform::ParamObject;

namespace {

// Thirteen entries, the last of them -1, which is accepted and sent like a card id. With the
// refused 52 and -2 below, this fixes the valid range at -1 to 51.
const std::vector<int> kHand = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 51, -1};

// Takes the Wire by value, so the fields written before the ids stay in front and the extended
// copy is returned. Each id takes two signed bytes; -1 becomes two bytes of 0xFF.
Wire handBytes(Wire w, const std::vector<int>& ids)
{
    for (int id : ids)
        w.i16(static_cast<int16_t>(id));
    return w;
}

class RequestTest : public BinhProtocolTest {
protected:
    // The same singleton serves each test, so anything it remembers would carry over between
    // cases.
    static BINH_SFSRequest& request() { return *Singleton<BINH_SFSRequest>::getInstance(); }
};

}  // namespace

// The values are picked so that mistakes show: 0x01020304 has four different bytes, so a swapped
// byte order can't pass, and -7 has to survive as a signed number.
TEST_F(RequestTest, EachRequestCarriesItsFieldsInOrder)
{
    const struct {
        const char* why;
        std::function<void()> call;
        const char* command;
        bool withData;
        Wire data;
    } cases[] = {
        {"start", [] { request().BINH_Request_StartGame(); }, "120", false, {}},
        {"waiting list", [] { request().BINH_Request_GetListWaiting(); }, "client_listWaitingHandler", false, {}},
        {"tournament clock", [] { request().BINH_Request_GetTimeTour(); }, "timetour", false, {}},
        {"join", [] { EXPECT_TRUE(request().BINH_Request_JoinRoom("Bàn 7", "1234")); }, "client_joinroom", true,
         Wire().text("Bàn 7").text("1234")},
        {"join without password", [] { request().BINH_Request_JoinRoom("b", ""); }, "client_joinroom", true,
         Wire().text("b").text("")},
        {"kick", [] { request().BINH_Request_KickUser(-7); }, "106", true, Wire().i32(-7)},
        {"player info", [] { request().BINH_Request_GetUserInfo(0x01020304); }, "info_player", true,
         Wire().i32(0x01020304)},
        {"settings", [] { EXPECT_TRUE(request().BINH_Request_NewConfig(5000, 90, true, false, "12")); }, "110", true,
         Wire().i32(5000).i32(90).flag(true).flag(false).text("12")},
        {"declaration", [] { EXPECT_TRUE(request().BINH_Request_BaoMauBinh(35, kHand)); }, "131", true,
         handBytes(Wire().i16(35), kHand)},
        {"three straights", [] { EXPECT_TRUE(request().BINH_Request_Bao3T3S(31, kHand)); }, "126", true,
         handBytes(Wire().i16(31), kHand)},
        {"done", [] { EXPECT_TRUE(request().BINH_Request_Xepxong(true, kHand)); }, "128", true,
         handBytes(Wire().flag(true), kHand)},
        {"taken back", [] { request().BINH_Request_Xepxong(false, kHand); }, "128", true,
         handBytes(Wire().flag(false), kHand)},
        {"a longer list sends its first 13",
         [] {
             // Fourteen ids are accepted, and the bytes must equal those of plain kHand, so the
             // added 3 is dropped. Too few ids are refused instead.
             std::vector<int> ids = kHand;
             ids.push_back(3);
             EXPECT_TRUE(request().BINH_Request_Xepxong(true, ids));
         },
         "128", true, handBytes(Wire().flag(true), kHand)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        c.call();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, c.command);
        ASSERT_NE(sent[0].params, nullptr);
        // A request without data still needs a params object, but an empty one. With data, kData
        // must be the only key.
        if (!c.withData) {
            EXPECT_EQ(sent[0].params->size(), 0u);
            continue;
        }
        EXPECT_EQ(sent[0].params->keys(), std::vector<std::string>{ParamObject::kData});
        const auto data = sent[0].params->getBuffer(ParamObject::kData);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->bytes(), c.data.bytes());
    }
}

// Ids have to be checked as int, before they are narrowed to 16 bits: 65541 - 65536 is 5, which
// would pass as a valid card. One bad id refuses the whole list, wherever it stands.
TEST_F(RequestTest, NothingIsSentForAListThatIsNoHandOrATextTooLong)
{
    std::vector<int> twelve = kHand;
    twelve.pop_back();
    // One byte over the limit, the shortest text that has to be refused.
    const std::string tooLong(platform::PayloadBuffer::kMaxTextBytes + 1, 'x');
    const struct {
        const char* why;
        std::function<bool()> call;
    } cases[] = {
        {"no ids", [] { return request().BINH_Request_Xepxong(true, {}); }},
        {"twelve ids", [&] { return request().BINH_Request_BaoMauBinh(35, twelve); }},
        {"twelve ids, claim", [&] { return request().BINH_Request_Bao3T3S(32, twelve); }},
        {"id 52", [] { std::vector<int> ids = kHand; ids[4] = 52; return request().BINH_Request_Xepxong(true, ids); }},
        {"id -2", [] { std::vector<int> ids = kHand; ids[0] = -2; return request().BINH_Request_Xepxong(true, ids); }},
        {"id that a Short would turn into 5",
         [] { std::vector<int> ids = kHand; ids[12] = 65541; return request().BINH_Request_Bao3T3S(31, ids); }},
        {"room name", [&] { return request().BINH_Request_JoinRoom(tooLong, "1"); }},
        {"password", [&] { return request().BINH_Request_NewConfig(1, 1, false, false, tooLong); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(RequestTest, NoLogLineCarriesThePassword)
{
    // Created before the first request so that it sees the log lines of all four.
    platform::LogCapture log;
    // The secret stands at the front, so it would show even if a log line held only the beginning
    // of the refused text. Sent and refused passwords are both tried, as either path could write a
    // log line.
    const std::string tooLong = "s3cr3t" + std::string(platform::PayloadBuffer::kMaxTextBytes, 'x');
    request().BINH_Request_JoinRoom("b", "s3cr3t");
    request().BINH_Request_JoinRoom("b", tooLong);
    request().BINH_Request_NewConfig(1, 1, false, false, "s3cr3t");
    request().BINH_Request_NewConfig(1, 1, false, false, tooLong);
    EXPECT_FALSE(log.contains("s3cr3t"));
}
