#pragma once

#include <string>
#include <vector>

#include "hall/QuestData.h"
#include "platform/base/CountedList.h"
#include "ui/BasePopup.h"

namespace platform {
class Picture;
class PushButton;
class ScrollPane;
}  // namespace platform

class QuestOne;

// The missions popup, built from the body of the mission list: one row a
// mission, first on top, with a claim button on each reward that waits.
class QuestLayer : public BasePopup {
public:
    QuestLayer();                                       // no missions
    explicit QuestLayer(const std::string& body);       // the host's reference: made with new

    void onOpen() override;
    const std::string& getBody() const { return m_sBody; }
    void showBox(const std::string& message);           // a message box above the rows

    platform::CountedList<QuestData> quests;            // in reply order
    std::vector<QuestOne*> rows;                        // the same order; children of the list
    platform::Picture* background = nullptr;            // children, kept by the tree
    platform::ScrollPane* list = nullptr;
    platform::PushButton* closeButton = nullptr;

    const char* typeName() const override { return "QuestLayer"; }

private:
    std::string m_sBody;
};
