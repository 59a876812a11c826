#pragma once

#include <string>

#include "games/sam_tlmn/SheddingFinishData.h"
#include "games/sam_tlmn/SheddingFinishPlayerData.h"
#include "platform/base/CountedList.h"
#include "ui/BasePopup.h"

namespace platform {
class FramePanel;
class PushButton;
class ScrollPane;
}  // namespace platform

// The last hand's result: a row per player of name, the server's result text and the money change.
template <class Rules>
class SheddingFinishPopup : public BasePopup {
public:
    using Row = SheddingFinishPlayerData<Rules>;

    explicit SheddingFinishPopup(SheddingFinishData<Rules>* finish);  // the rows are kept
    SheddingFinishPopup() = default;

    void onOpen() override;
    platform::FramePanel* item(Row* row);

    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::ScrollPane* getList() const { return m_pList; }
    const char* typeName() const override { return "FinishPopup"; }

private:
    platform::CountedList<Row> m_vRows;
    platform::PushButton* m_pClose = nullptr;      // children, kept by the tree
    float m_fPanelWidth = 0;
    float m_fRowGap = 0;                           // the name height of the row built last
    platform::ScrollPane* m_pList = nullptr;
};
