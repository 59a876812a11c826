#pragma once

#include <cstdint>

#include "games/xito/XITO_ChangeSettingData.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Sheet.h"

class Combobox;
namespace platform {
class PushButton;
class TextInput;
class TextLabel;
}  // namespace platform

// The owner's table settings: seconds per turn and the bet, within the range
// the server announced ("115"). OK sends "118"; the scene hides the popup
// when the server's "118" comes back.
class XITO_Setting : public platform::Sheet {
public:
    static XITO_Setting* create();  // autoreleased, hidden

    void InitMinMax(int32_t min, int32_t max);
    void InitSetting();             // takes the table's configuration
    void onOk();
    void onClose();

    int32_t m_iMin = 0;
    int32_t m_iMax = 0;
    platform::PushButton* m_pBtnClose = nullptr;  // children, kept by the tree
    platform::PushButton* m_pBtnOk = nullptr;
    Combobox* m_pTimeList = nullptr;
    platform::TextInput* m_pBetField = nullptr;
    platform::TextLabel* m_pLabelRange = nullptr;
    platform::Retained<XITO_ChangeSettingData> m_pConfig;

    const char* typeName() const override { return "XITO_Setting"; }

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    XITO_Setting();
    void showRange(const char* prefix);
};
