#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/binh/BINH_ItemBaoMBDelegate.h"
#include "ui/BasePopup.h"

class BINH_ItemBaoMB;

namespace platform {
class PushButton;
class ScrollPane;
}  // namespace platform

// The special-hand declaration: ten hands, one ticked at a time; OK sends "131" with the
// ticked code and the card ids of the moment the popup opened, then closes. The server
// judges the claim.
class BINH_BaoMauBinhLayer : public BasePopup, public BINH_ItemBaoMBDelegate {
public:
    explicit BINH_BaoMauBinhLayer(std::vector<int> cardIds);

    void onOpen() override;
    void onClose() override;                          // forgets the rows before they go
    void onSelectMB(int code) override;
    void onBaoMB();                                   // OK
    void onCloseButton();                             // the close button

    // --- the list, in the order the rows show
    static constexpr int kRowCount = 10;
    static const int32_t kCodes[kRowCount];
    static const char* const kNames[kRowCount];
    static const char* const kRules[kRowCount];

    int32_t getSelectedCode() const { return m_iSelectedCode; }
    const std::vector<BINH_ItemBaoMB*>& getItems() const { return m_vItems; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCloseButton() const { return m_pClose; }

    const char* typeName() const override { return "BINH_BaoMauBinhLayer"; }

private:
    std::vector<std::string> m_vNames;
    std::vector<std::string> m_vRules;
    std::vector<int32_t> m_vCodes;
    std::vector<BINH_ItemBaoMB*> m_vItems;            // children of the list, kept by the tree
    std::vector<int> m_vCardIds;
    int32_t m_iSelectedCode = -1;
    platform::ScrollPane* m_pList = nullptr;
    platform::PushButton* m_pOk = nullptr;
    platform::PushButton* m_pClose = nullptr;
};
