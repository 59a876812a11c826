#pragma once

#include <string>

#include "platform/base/CountedList.h"
#include "store/DataSMS.h"
#include "ui/BasePopup.h"
#include "ui/ComboboxDelegate.h"

class Combobox;

namespace platform {
class PushButton;
class TextWidget;
class TickBox;
}  // namespace platform

// The SMS top-up form: three carriers that behave as radio buttons and the
// amount drop-down. "Nạp Chip" hands the request to the store service and
// closes at once; the service, not this form, waits for the reply.
class ChooseTypeNetwork : public BasePopup, public ComboboxDelegate {
public:
    static constexpr const char* kNoCarrier = "Bạn chưa chọn nhà mạng!";

    explicit ChooseTypeNetwork(const platform::CountedList<DataSMS>& options);  // never empty; made with new

    void onOpen() override;
    void onComboboxSelected(const std::string& key) override;

    void onCheckViettel();
    void onCheckVina();
    void onCheckMobile();
    void onTouchOkBtn();
    void onTouchCloseBtn();
    void onOpenPopup(BasePopup* popup);    // a message box over the form

    // --- state
    const std::string& getCarrier() const { return m_sCarrier; }
    const std::string& getMoney() const { return m_sMoney; }
    platform::TickBox* getCheckViettel() const { return m_pCheckViettel; }
    platform::TickBox* getCheckVina() const { return m_pCheckVina; }
    platform::TickBox* getCheckMobile() const { return m_pCheckMobile; }
    platform::TextWidget* getDescription() const { return m_pDescription; }
    Combobox* getCombobox() const { return m_pCombobox; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCloseButton() const { return m_pClose; }

    const char* typeName() const override { return "ChooseTypeNetwork"; }

private:
    void choose(platform::TickBox* box, const char* carrier);

    platform::CountedList<DataSMS> m_vDataSMS;
    std::string m_sCarrier;                            // "viettel", "vinaphone", "mobifone"; empty until ticked
    std::string m_sMoney;                              // the chosen amount's key
    platform::TickBox* m_pCheckViettel = nullptr;      // children, kept by the tree
    platform::TickBox* m_pCheckVina = nullptr;
    platform::TickBox* m_pCheckMobile = nullptr;
    platform::TextWidget* m_pDescription = nullptr;
    Combobox* m_pCombobox = nullptr;
    platform::PushButton* m_pOk = nullptr;
    platform::PushButton* m_pClose = nullptr;
};
