#pragma once

#include <string>

#include "platform/view/FramePanel.h"
#include "store/ItemNapChipDelegate.h"

namespace platform {
class PushButton;
class TextWidget;
}  // namespace platform

// One row of the top-up hub: a chip, the channel's title and subtitle, an arrow,
// and an invisible full-width button that takes the touch. Its origin is the
// row's middle; its size is (0, title + 30 + subtitle) for the hub's spacing.
class ItemNapChip : public platform::FramePanel {
public:
    static ItemNapChip* create(const std::string& title, const std::string& subtitle);  // autoreleased

    void setDelegate(ItemNapChipDelegate* delegate) { m_pDelegate = delegate; }  // not owned: the hub holds its rows
    const std::string& getKey() const { return m_sKey; }
    platform::PushButton* getTouchButton() const { return m_pTouch; }
    platform::TextWidget* getTitle() const { return m_pTitle; }
    platform::TextWidget* getSubtitle() const { return m_pSubtitle; }

    const char* typeName() const override { return "ItemNapChip"; }

protected:
    ItemNapChip() = default;

private:
    void build(const std::string& title, const std::string& subtitle);

    std::string m_sKey;
    ItemNapChipDelegate* m_pDelegate = nullptr;
    platform::TextWidget* m_pTitle = nullptr;       // children, kept by the tree
    platform::TextWidget* m_pSubtitle = nullptr;
    platform::PushButton* m_pTouch = nullptr;
};
