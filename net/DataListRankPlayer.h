#pragma once

#include "net/SFSUserInfoData.h"
#include "platform/base/CountedList.h"

// The two rank lists: "Đại gia" and "Cấp độ".
class DataListRankPlayer : public platform::CountedObject {
public:
    static DataListRankPlayer* create();

    platform::CountedList<SFSUserInfoData> richest;
    platform::CountedList<SFSUserInfoData> byLevel;
};
