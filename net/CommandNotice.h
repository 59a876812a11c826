#pragma once

#include <string>

namespace platform {
class CountedObject;
}

// Posts a decoded server response under its command text. Commands share the
// NoticeBoard's names with the client's own events, so a server command that
// would read as one of those is dropped, never posted.
class CommandNotice {
public:
    static bool isReserved(const std::string& command);  // "EVENT_…", "IAP_…", "NOTI_…", "SFS_…" and a few names
    static bool post(const std::string& command, platform::CountedObject* record = nullptr);  // false when dropped
};
