#pragma once

#include "platform/view/ScrollPane.h"

namespace platform {

// A vertical list: a ScrollPane whose items stack from the top with a margin
// between them, and whose inner size follows the items (never below the view).
class ListPane : public ScrollPane {
public:
    static ListPane* create(const Extent2& viewSize = {});

    void pushBackItem(ViewElement* item) { addChild(item); }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    size_t getItemCount() const { return getInnerContainer()->getChildrenCount(); }
    ViewElement* getItem(size_t index) const;
    void removeItem(size_t index);
    void removeAllItems() { removeAllChildren(); }
    void doLayout() override;

    const char* typeName() const override { return "ListPane"; }

protected:
    ListPane();

private:
    bool m_fitting = false;
};

}  // namespace platform
