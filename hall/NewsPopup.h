#pragma once

#include <string>

#include "hall/ItemNewsDelegate.h"
#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class ScrollPane;
class TextLabel;
}  // namespace platform

// The news window: the titles of the news list as it is when the popup opens,
// beside the content of the chosen item (the first one at start).
class NewsPopup : public BasePopup, public ItemNewsDelegate {
public:
    NewsPopup() = default;

    void onOpen() override;
    void onItemNews(const std::string& content) override;

    platform::PushButton* getBackButton() const { return m_pBack; }
    platform::TextLabel* getContentLabel() const { return m_pText; }
    platform::ScrollPane* getList() const { return m_pList; }

    const char* typeName() const override { return "NewsPopup"; }

private:
    // Children, kept by the tree.
    platform::PushButton* m_pBack = nullptr;
    platform::TextLabel* m_pText = nullptr;
    platform::ScrollPane* m_pList = nullptr;
};
