#include <gtest/gtest.h>

#include "net/CommandNotice.h"
#include "platform/notice/NoticeBoard.h"

TEST(CommandNotice, ServerCommandsNeverReachTheClientsOwnEvents)
{
    const struct {
        const char* command;
        bool posted;
    } cases[] = {
        {"client_lobbyHandler", true}, {"108", true}, {"error_rs", true}, {"", true},
        {"EVENT_KICK", false}, {"EVENT_NETWORK_LAG", false}, {"IAP_STARTPURCHASE", false},
        {"NOTI_TALA_X", false}, {"SFS_LOGIN_ERROR", false}, {"START_REQUEST", false},
        {"END_REQUEST", false}, {"DEVICE_ID_SUCCEED", false}, {"changeAvatar", false},
        {"select BINH_Card", false}, {"event_kick", true}, {"EVENT", true},
    };
    int owner = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        int seen = 0;
        platform::NoticeBoard::instance().addObserver(&owner, c.command, [&](platform::CountedObject*) { ++seen; });
        EXPECT_EQ(CommandNotice::post(c.command), c.posted);
        EXPECT_EQ(seen, c.posted ? 1 : 0);
        platform::NoticeBoard::instance().removeAllObservers(&owner);
    }
}
