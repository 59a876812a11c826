#pragma once

#include "net/DataListHistoryPlayer.h"
#include "platform/base/CountedObject.h"
#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class ScrollPane;
}  // namespace platform

// The player's recent play history of "client_getLogRS", numbered from 1 in the reply's order.
class HistoryLayer : public BasePopup {
public:
    explicit HistoryLayer(DataListHistoryPlayer* historyData);   // the host's reference: made with new

    void onOpen() override;

    platform::PushButton* closeButton = nullptr;                 // children, kept by the tree
    platform::ScrollPane* historyList = nullptr;

    const char* typeName() const override { return "HistoryLayer"; }

private:
    platform::Retained<DataListHistoryPlayer> m_pHistoryData;    // kept: the reply's record goes with its frame
};
