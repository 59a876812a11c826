#pragma once

#include <string>

#include "hall/ItemNewsDelegate.h"
#include "platform/view/FramePanel.h"

namespace platform {
class Picture;
class PushButton;
class TextLabel;
}  // namespace platform

// One row of the news list: icon, title, and an arrow that hands the row's
// content to the listener.
class ItemNews : public platform::FramePanel {
public:
    ItemNews(const std::string& title, const std::string& content);
    static ItemNews* create(const std::string& title, const std::string& content);  // autoreleased

    void setDelegate(ItemNewsDelegate* listener) { m_pListener = listener; }
    const std::string& getTitle() const { return m_sTitle; }
    const std::string& getContent() const { return m_sContent; }
    platform::PushButton* getArrow() const { return m_pArrow; }
    platform::TextLabel* getTitleLabel() const { return m_pTitle; }
    float rowHeight() const;        // the taller of the title and the icon, as the list counts it

    const char* typeName() const override { return "ItemNews"; }


private:
    std::string m_sTitle;
    std::string m_sContent;
    ItemNewsDelegate* m_pListener = nullptr;   // not owned
    // Children, kept by the tree.
    platform::Picture* m_pIcon = nullptr;
    platform::PushButton* m_pArrow = nullptr;
    platform::TextLabel* m_pTitle = nullptr;
};
