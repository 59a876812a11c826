#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/ListWaitingData.h"
#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class ScrollPane;
}  // namespace platform

// The players waiting in the room, each with an invite button. The list is
// copied when the popup is made: it shows the room as it was then.
class ListInviteLayer : public BasePopup {
public:
    explicit ListInviteLayer(ListWaitingData* waiting);
    ListInviteLayer();
    static ListInviteLayer* create();

    void onOpen() override;

    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::ScrollPane* getList() const { return m_pList; }

    const char* typeName() const override { return "ListInviteLayer"; }

private:
    struct Waiting {
        std::string name;
        double money = 0;
        int32_t serverUserId = 0;
    };

    platform::PushButton* m_pClose = nullptr;      // children, kept by the tree
    std::vector<Waiting> m_vWaiting;               // a copy: the host's record need not outlive the call
    platform::ScrollPane* m_pList = nullptr;
};
