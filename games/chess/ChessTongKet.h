#pragma once

#include "games/chess/CT_BasePopup.h"
#include "games/chess/DataFinish.h"
#include "games/chess/LayerTongKetDelegate.h"
#include "platform/base/CountedObject.h"

namespace platform {
class PushButton;
class TextLabel;
}  // namespace platform

class ItemTongKet;

// The result screen of a chess game: the outcome for the local player, one row per
// player (winner first) and a countdown that the table fills. Its close button acts
// as the touch goes down and reports to the table before it closes.
template <class Traits>
class ChessTongKet : public CT_BasePopup {
public:
    static ChessTongKet* create(DataFinish* result);

    void setSelectedCloseTK(LayerTongKetDelegate* delegate) { m_pDelegate = delegate; }
    void onOpen() override;
    void onCloseTongKetLayer();

    platform::TextLabel* getTextCountDown() const { return m_pCountdown; }
    platform::TextLabel* getTitle() const { return m_pTitle; }
    platform::PushButton* getCloseButton() const { return m_pClose; }
    ItemTongKet* getFirstRow() const { return m_pFirstRow; }
    ItemTongKet* getSecondRow() const { return m_pSecondRow; }
    const char* typeName() const override { return "CT_TongKet"; }

protected:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    explicit ChessTongKet(DataFinish* result) : m_pResult(result) {}

private:
    platform::TextLabel* m_pCountdown = nullptr;    // children, kept by the tree
    platform::TextLabel* m_pTitle = nullptr;
    LayerTongKetDelegate* m_pDelegate = nullptr;     // the table; not owned
    platform::PushButton* m_pClose = nullptr;
    platform::Retained<DataFinish> m_pResult;
    ItemTongKet* m_pFirstRow = nullptr;
    ItemTongKet* m_pSecondRow = nullptr;
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using CT_TongKet = ChessTongKet<CoTuongTableTraits>;
using CU_TongKet = ChessTongKet<CoUpTableTraits>;  // the money column reads "Quan"
