#pragma once

#include <vector>

#include "platform/base/CountedList.h"
#include "ui/BasePopup.h"
#include "ui/FinishPlayerData.h"

namespace platform {
class FramePanel;
class PushButton;
class ScrollPane;
}  // namespace platform

// The last hand's result at the Mậu binh and Tá lả tables: one row per
// player with the name, the result text and the chips won or lost.
class OVFinishPopup : public BasePopup {
public:
    explicit OVFinishPopup(const std::vector<FinishPlayerData*>& rows);
    OVFinishPopup();
    static OVFinishPopup* create();

    void onOpen() override;
    platform::FramePanel* item(FinishPlayerData* row);    // one row element

    static std::string shownName(const std::string& name);   // past 10 bytes: the first 8 and "..."

    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::ScrollPane* getList() const { return m_pList; }
    const platform::CountedList<FinishPlayerData>& getRows() const { return m_vRows; }

    const char* typeName() const override { return "OVFinishPopup"; }

private:
    void onClosePopup();

    platform::CountedList<FinishPlayerData> m_vRows;  // kept: the table may drop its list while we are open
    platform::PushButton* m_pClose = nullptr;         // children, kept by the tree
    float m_fFrameWidth = 0;
    float m_fNameHeight = 0;
    platform::ScrollPane* m_pList = nullptr;
};
