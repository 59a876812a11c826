#pragma once

#include "net/DataListRankPlayer.h"
#include "platform/base/CountedObject.h"
#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class ScrollPane;
}  // namespace platform

// The two rankings of "client_rankRS": the richest ("Đại gia", shown first)
// and by level ("Cấp độ"), one tab each.
class RankLayer : public BasePopup {
public:
    explicit RankLayer(DataListRankPlayer* rankData);   // the host's reference: made with new

    void onOpen() override;

    platform::PushButton* richTab = nullptr;            // children, kept by the tree
    platform::PushButton* levelTab = nullptr;
    platform::PushButton* closeButton = nullptr;
    platform::ScrollPane* richList = nullptr;
    platform::ScrollPane* levelList = nullptr;

    const char* typeName() const override { return "RankLayer"; }

private:
    void onBtnMoneyRankLayer();
    void onBtnLevelRankLayer();
    void fillList(platform::ScrollPane* list, const platform::CountedList<SFSUserInfoData>& players);

    platform::Retained<DataListRankPlayer> m_pRankData;  // kept: the reply's record goes with its frame
};
