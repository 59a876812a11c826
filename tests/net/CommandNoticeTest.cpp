/*
 * Pins which command names CommandNotice::post hands to NoticeBoard observers and which it
 * refuses. One test observes each name, posts it and compares the return value with the number of
 * deliveries; the other reads the log line left by a refused name that holds control characters.
 */
#include <gtest/gtest.h>

#include "net/CommandNotice.h"
#include "platform/base/DebugLog.h"
#include "platform/notice/NoticeBoard.h"

TEST(CommandNotice, ServerCommandsNeverReachTheClientsOwnEvents)
{
    // The match is case-sensitive and includes the underscore: "EVENT_KICK" is refused, while
    // "event_kick" and a bare "EVENT" are posted. An empty name is posted too.
    const struct {
        const char* command;
        bool posted;
    } cases[] = {
        {"client_lobbyHandler", true}, {"108", true}, {"error_rs", true}, {"", true},
        {"EVENT_KICK", false}, {"EVENT_NETWORK_LAG", false}, {"IAP_STARTPURCHASE", false},
        {"NOTI_TALA_X", false}, {"SFS_LOGIN_ERROR", false}, {"START_REQUEST", false},
        {"END_REQUEST", false}, {"DEVICE_ID_SUCCEED", false}, {"DEVICE_ID_FAILED", false}, {"changeAvatar", false},
        {"select BINH_Card", false}, {"event_kick", true}, {"EVENT", true},
    };
    int owner = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        int seen = 0;
        platform::NoticeBoard::instance().addObserver(&owner, c.command, [&](platform::CountedObject*) { ++seen; });
        EXPECT_EQ(CommandNotice::post(c.command), c.posted);
        EXPECT_EQ(seen, c.posted ? 1 : 0);
        // The observer holds seen by reference, so it has to go before this pass ends.
        platform::NoticeBoard::instance().removeAllObservers(&owner);
    }
}

TEST(CommandNotice, AServerCommandNameCannotForgeALogLine)
{
    platform::LogCapture log;
    EXPECT_FALSE(CommandNotice::post("EVENT_X\n[error] forged\x1B[2J"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "dropped a server command named like a client event: EVENT_X\\n[error] forged\\x1B[2J");
}
