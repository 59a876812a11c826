/*
 * Sends requests from a room client to a scripted peer and decodes what comes back, so request
 * builders, transport and decoders are tested together. kScenario tells the peer which reply
 * belongs to which command and data; RoomLink starts the peer, connects and signs in, in that
 * order, before commands go out. dataOf takes the payload from a received event and decodeFrom
 * turns it into a record. Records are used through plain pointers until the release pool is
 * drained.
 */
#include <gtest/gtest.h>

#include "net/SFSLoginError.h"
#include "net/ErrorData.h"
#include "net/InviteData.h"
#include "net/ListWaitingData.h"
#include "net/RemindData.h"
#include "net/TourData.h"
#include "tests/net/DecodeFrom.h"
#include "net/SharedRequests.h"
#include "platform/base/ReleasePool.h"
#include "platform/room/RoomProtocol.h"
#include "tools/peer/RoomLink.h"

using platform::ClientEvent;
using platform::CommandRequest;
using platform::PayloadBuffer;
using peer::RoomLink;
using Kind = ClientEvent::Kind;

namespace {

// Each rule matches the exact bytes the request builders write.
const char* kScenario = R"({"rules": [
  {"on": "info_player", "data": [{"int": 77}], "do": [{"send": "info_player_rs", "data": [
      {"text": "Lan"}, {"double": 1500.5}, {"int": 11}, {"int": 33}, {"int": 22}, {"int": 4},
      {"int": 9001}, {"int": 77}, {"int": 2}]}]},
  {"on": "client_joinroom", "data": [{"text": "ban_7"}, {"text": "sai"}], "do": [{"send": "error_rs", "data": [
      {"bool": true}, {"text": "11"}, {"text": "Sai mật khẩu"}]}]},
  {"on": "client_joinroom", "do": [{"join": "*"}]},
  {"on": "client_listWaitingHandler", "do": [{"send": "client_listWaitingHandlerRs", "data": [
      {"text": "a"}, {"double": 10}, {"int": 5}, {"int": 6}, {"int": 0}, {"bool": true},
      {"text": "bé"}, {"double": 20}, {"int": 7}, {"int": 8}, {"int": 0}, {"bool": false}, {"int": 1}, {"int": 2}]}]},
  {"on": "timetour", "do": [{"send": "timetour_rs", "data": [{"int": 1}, {"double": 90}]}]},
  {"on": "hello", "do": [
      {"send": "check_reconnect", "data": [{"text": "Quay lại bàn?"}, {"text": "tala_b3"}]},
      {"send": "client_inviteRS", "data": [{"int": 12}, {"double": 2000000}, {"int": 4242}, {"text": "Minh"},
                                           {"text": "ban_7"}, {"int": 500}, {"int": 20}], "after": 5}]}
]})";

// Gives null when there is no event or it has no parameter object, so a missing reply fails at the
// caller's check of the record. The result does not keep the buffer alive: decode it while the
// event exists. A temporary event lasts to the end of the full expression, which covers the
// decodeFrom call around it.
PayloadBuffer* dataOf(const std::optional<ClientEvent>& e)
{
    if (!e)
        return nullptr;
    auto params = e->params->getObject(platform::RoomProtocol::kParams);
    return params ? params->getBuffer("d").get() : nullptr;
}

}  // namespace

TEST(SharedCommands, RoundTripThroughTheClientAndThePeer)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(kScenario));
    ASSERT_TRUE(link.connect());
    ASSERT_TRUE(link.signIn());
    auto& client = link.client();

    // The rule answers the id 77 alone, so a wrongly encoded request shows up as a missing reply.
    client.send(CommandRequest(SharedRequests::kInfoPlayer, SharedRequests::infoPlayer(77)));
    auto info = link.waitForResponse(SharedRequests::kInfoPlayerRs);
    SFSUserInfoData* player = decodeFrom(dataOf(info), SFSUserInfoData::decodeInfoPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "Lan");
    // The reply sends 11, 33, 22: valueC travels before valueB, and these two checks catch a swap.
    EXPECT_EQ(player->valueB, 22);
    EXPECT_EQ(player->valueC, 33);
    EXPECT_EQ(player->serverUserId, 77);

    // Two rules serve this command. The one for "ban_7" with "sai" stands first and answers with
    // an error; the "cho1" request further down does not match it and falls to the rule without
    // data, which lets it join.
    client.send(CommandRequest(SharedRequests::kJoinRoom, SharedRequests::joinLobbyTable("ban_7", "sai")));
    ErrorData* refused = decodeFrom(dataOf(link.waitForResponse(SharedRequests::kErrorRs)), ErrorData::decode);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->command, "11");
    EXPECT_EQ(refused->message, "Sai mật khẩu");

    client.send(CommandRequest(SharedRequests::kJoinRoom, SharedRequests::joinRoom("cho1")));
    auto joined = link.waitFor(Kind::RoomJoin);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room().name, "cho1");

    client.send(CommandRequest(SharedRequests::kListWaiting, SharedRequests::listWaiting()));
    ListWaitingData* waiting = decodeFrom(dataOf(link.waitForResponse(SharedRequests::kListWaitingRs)), ListWaitingData::decode);
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->players.size(), 2u);
    EXPECT_EQ(waiting->players[1]->name, "bé");
    // The first entry has a true flag and ends there; the second has a false one and brings 1 and
    // 2, of which 2 is valueC.
    EXPECT_EQ(waiting->players[1]->valueC, 2);

    client.send(CommandRequest(SharedRequests::kTimeTour, SharedRequests::timeTour()));
    TourData* tour = decodeFrom(dataOf(link.waitForResponse(SharedRequests::kTimeTourRs)), TourData::decode);
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->status, 1);
    EXPECT_EQ(tour->secondsLeft, 90.0);

    client.send(CommandRequest(SharedRequests::kInvite, SharedRequests::invite(5)));
    // No rule answers an invitation, so the peer's log is checked instead. The 5 must arrive as
    // four bytes, highest first. Returning false before the command shows up keeps the wait going.
    ASSERT_TRUE(link.peer().waitFor([](const auto& log) {
        for (const auto& r : log)
            if (r.command == SharedRequests::kInvite)
                return r.hasData && r.data == PayloadBuffer::Bytes{0, 0, 0, 5};
        return false;
    }));

    // One hello makes the peer send both the reminder and the invitation, so each is awaited by
    // its own command.
    client.send(CommandRequest("hello"));
    RemindData* remind = decodeFrom(dataOf(link.waitForResponse(SharedRequests::kCheckReconnect)), RemindData::decode);
    ASSERT_TRUE(remind);
    EXPECT_EQ(remind->roomName, "tala_b3");
    InviteData* invite = decodeFrom(dataOf(link.waitForResponse(SharedRequests::kInviteRs)), InviteData::decode);
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->inviter->name, "Minh");
    EXPECT_EQ(invite->table->turnSeconds, 20);
    platform::ReleasePool::instance().drain();
}

// An unlisted zone and a wrong sid are each refused, then a good sign-in works on the same
// connection, so a refusal must not end the link.
TEST(SharedCommands, SignInRefusalReadsAsALoginError)
{
    RoomLink link;
    ASSERT_TRUE(link.startPeer(R"({"zones": ["lobby_tala"]})"));
    ASSERT_TRUE(link.connect());
    EXPECT_FALSE(link.signIn(RoomLink::kSid, "no_such_zone"));
    EXPECT_FALSE(link.signIn("wrong-sid", "lobby_tala"));
    // This loop would pass with no error events at all; the count of 2 below rules that out.
    for (const auto& e : link.events()) {
        if (e.kind != Kind::SignInError)
            continue;
        EXPECT_FALSE(SFSLoginError::fromErrorMessage(e.params->getText("errorMessage"))->msg.empty());
    }
    EXPECT_EQ(link.count(Kind::SignInError), 2u);
    EXPECT_TRUE(link.signIn(RoomLink::kSid, "lobby_tala"));
    platform::ReleasePool::instance().drain();
}
