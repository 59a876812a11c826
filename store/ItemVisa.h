#pragma once

#include <string>

#include "platform/view/FramePanel.h"
#include "store/ItemVisaDelegate.h"

namespace platform {
class PushButton;
class TextLabel;
class TextWidget;
}  // namespace platform

// One in-app product: a button showing the price and the chips it gives; its
// size is the button's scaled size.
class ItemVisa : public platform::FramePanel {
public:
    static ItemVisa* create(const std::string& price, const std::string& chips, const std::string& itemId);  // autoreleased

    void setDelegate(ItemVisaDelegate* delegate) { m_pDelegate = delegate; }  // not owned: the popup holds its items
    void setEnabled(bool enabled) override;      // the product button too: off while a purchase is pending
    const std::string& getKey() const { return m_sKey; }
    platform::PushButton* getButton() const { return m_pButton; }
    platform::TextWidget* getPrice() const { return m_pPrice; }
    platform::TextLabel* getChips() const { return m_pChips; }

    const char* typeName() const override { return "ItemVisa"; }

protected:
    ItemVisa() = default;

private:
    void build(const std::string& price, const std::string& chips, const std::string& itemId);

    std::string m_sKey;                          // the product's item_id
    std::string m_sChips;
    ItemVisaDelegate* m_pDelegate = nullptr;
    platform::PushButton* m_pButton = nullptr;   // children, kept by the tree
    platform::TextWidget* m_pPrice = nullptr;
    platform::TextLabel* m_pChips = nullptr;
};
