#pragma once

#include <string>

#include "games/sam_tlmn/SheddingConfigData.h"
#include "games/sam_tlmn/SheddingSettingDelegate.h"
#include "platform/base/CountedObject.h"
#include "ui/BasePopup.h"
#include "ui/ComboboxDelegate.h"

class Combobox;
namespace platform {
class PushButton;
class TextInput;
}  // namespace platform

// The owner's table settings: turn time (10, 15 or 20 s) and the bet, edited on a copy that goes
// to the listener on a valid confirm. The table's own record is never touched here.
template <class Rules>
class SheddingSetting : public BasePopup, public ComboboxDelegate {
public:
    using ConfigData = SheddingConfigData<Rules>;
    using Delegate = SheddingSettingDelegate<Rules>;

    SheddingSetting(const ConfigData& current, Delegate* listener);  // listener not owned
    SheddingSetting();

    void onOpen() override;
    void onComboboxSelected(const std::string& key) override;

    // The bet a confirm takes: ASCII digits only, not empty, capped at the int32 maximum.
    static bool parseBet(const std::string& text, int32_t& bet);

    const ConfigData& getCopy() const { return *m_pCopy; }
    Combobox* getCombobox() const { return m_pTurn; }
    platform::TextInput* getBetField() const { return m_pBet; }
    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    const char* typeName() const override { return "SettingPopup"; }

private:
    void onOkPress();
    void onKeyboard(bool shown);

    Combobox* m_pTurn = nullptr;                   // children, kept by the tree
    platform::TextInput* m_pBet = nullptr;
    platform::PushButton* m_pClose = nullptr;
    platform::PushButton* m_pOk = nullptr;
    platform::Retained<ConfigData> m_pCopy;
    Delegate* m_pListener = nullptr;
};
