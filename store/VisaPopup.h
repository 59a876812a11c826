#pragma once

#include <string>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "store/DataConfigIAP.h"
#include "store/ItemVisaDelegate.h"
#include "ui/BasePopup.h"

class ItemVisa;

namespace platform {
class PushButton;
class ScrollPane;
}  // namespace platform

// The in-app product grid. A tap starts one purchase through the store service;
// every product, in this popup or one opened later, stays disabled until that
// purchase is answered or the service gives up on it, so a second tap cannot
// charge the player again.
class VisaPopup : public BasePopup, public ItemVisaDelegate {
public:
    explicit VisaPopup(const platform::CountedList<DataConfigIAP>& items);  // made with new

    void onOpen() override;
    void onItemVisa(const std::string& itemId) override;
    void onCloseVisaPopup();

    // --- state
    bool isPurchasePending() const;                 // the store service's one purchase
    const platform::CountedList<ItemVisa>& getItems() const { return m_vItems; }  // in list order
    platform::PushButton* getCloseButton() const { return m_pCloseButton; }
    platform::ScrollPane* getList() const { return m_pList; }

    const char* typeName() const override { return "VisaPopup"; }

private:
    void setItemsEnabled(bool enabled);
    void waitForPurchase();                      // products off until the pending purchase ends

    platform::CountedList<DataConfigIAP> m_vData;
    platform::CountedList<ItemVisa> m_vItems;
    platform::CancelToken m_token;               // the purchase's answer finds the popup only while it lives
    platform::PushButton* m_pCloseButton = nullptr;  // children, kept by the tree
    platform::ScrollPane* m_pList = nullptr;
};
