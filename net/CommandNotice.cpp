/*
 * Checks a server command against the client's own notice names and posts it on the NoticeBoard
 * under its text when it is free. The test runs inside post, so a caller needs no check of its own
 * and learns of a drop from the false result.
 */
#include "net/CommandNotice.h"

#include <string_view>

#include "platform/base/DebugLog.h"
#include "platform/notice/NoticeBoard.h"

bool CommandNotice::isReserved(const std::string& command)
{
    static constexpr std::string_view kPrefixes[] = {"EVENT_", "IAP_", "NOTI_", "SFS_"};
    static constexpr std::string_view kNames[] = {"START_REQUEST", "END_REQUEST", "DEVICE_ID_SUCCEED",
                                                  "DEVICE_ID_FAILED",
                                                  "changeAvatar", "select BINH_Card"};
    // The first byte turns most commands away before any comparison of the rest.
    const std::string_view text(command);
    // One prefix covers a whole family: "EVENT_KICK" is refused by "EVENT_". An empty command
    // matches neither table and counts as free.
    for (std::string_view prefix : kPrefixes)
        if (!text.empty() && text[0] == prefix[0] && text.starts_with(prefix))
            return true;
    for (std::string_view name : kNames)
        if (!text.empty() && text[0] == name[0] && text == name)
            return true;
    return false;
}

bool CommandNotice::post(const std::string& command, platform::CountedObject* record)
{
    if (isReserved(command)) {
        platform::DebugLog::warn("dropped a server command named like a client event: %s", command.c_str());
        return false;
    }
    platform::NoticeBoard::instance().post(command, record);
    return true;
}
