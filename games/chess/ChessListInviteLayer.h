#pragma once

#include "games/chess/CT_BasePopup.h"
#include "net/ListWaitingData.h"
#include "platform/base/CountedObject.h"

namespace platform {
class PushButton;
class ScrollPane;
}  // namespace platform

class CT_ItemListInvite;

// The players waiting in the lobby, one row each with its own invite button; the list
// stays open so several can be asked. The close button acts as the touch goes down.
template <class Traits>
class ChessListInviteLayer : public CT_BasePopup {
public:
    static ChessListInviteLayer* create(ListWaitingData* waiting);

    void onOpen() override;
    void onCloseListInviteLayer() { onClose(); }

    platform::ScrollPane* getListPane() const { return m_pList; }
    platform::PushButton* getCloseButton() const { return m_pClose; }
    const char* typeName() const override { return "CT_ListInviteLayer"; }

protected:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    explicit ChessListInviteLayer(ListWaitingData* waiting) : m_pWaiting(waiting) {}

private:
    platform::PushButton* m_pClose = nullptr;            // children, kept by the tree
    platform::Retained<ListWaitingData> m_pWaiting;     // read while the popup is built
    CT_ItemListInvite* m_pLastRow = nullptr;
    platform::ScrollPane* m_pList = nullptr;
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using CT_ListInviteLayer = ChessListInviteLayer<CoTuongTableTraits>;
using CU_ListInviteLayer = ChessListInviteLayer<CoUpTableTraits>;  // its rows are a little shorter
