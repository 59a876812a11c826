#pragma once

#include <string>

#include "store/StoreForm.h"

namespace platform {
class TextInput;
}  // namespace platform

// The scratch-card form of one issuer, opened by the top-up hub. "Nạp Chip"
// sends the code and the serial as typed, once both are filled in, and closes;
// an empty field is named in a box over the form. The store service shows that
// an answer is awaited; the answer itself goes to the host's handlers.
class PopupNapThe : public StoreForm {
public:
    PopupNapThe(const std::string& title, int cardType);   // the host's reference: made with new

    void onOpen() override;

    const std::string& getTitle() const { return m_sTitle; }
    int getCardType() const { return m_iCardType; }        // the server's issuer code (3 is not used)

    platform::TextInput* getSerialField() const { return m_pSerialField; }
    platform::TextInput* getCodeField() const { return m_pCodeField; }

    static constexpr size_t kMaxLength = 30;                // characters, per field
    static constexpr const char* kNoCode = "Bạn chưa nhập mã thẻ.";
    static constexpr const char* kNoSerial = "Bạn chưa nhập số seri.";

    const char* typeName() const override { return "PopupNapThe"; }

private:
    void onPopupNapTheLayer();                              // "Nạp Chip"
    void onClosePopupNapTheLayer();                         // "Huỷ"

    std::string m_sTitle;
    int m_iCardType = 0;
    // Children, kept by the tree.
    platform::TextInput* m_pSerialField = nullptr;
    platform::TextInput* m_pCodeField = nullptr;
};
