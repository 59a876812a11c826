#pragma once

#include "games/xito/XITO_PlayerData.h"
#include "platform/base/CountedList.h"
#include "platform/view/Sheet.h"

namespace platform {
class PushButton;
}

// The last hand's summary: name, result text and chips won or lost per
// player. Filled by the result, shown from the table menu.
class XITO_TongKet : public platform::Sheet {
public:
    static constexpr int kRowsTag = 1;
    static XITO_TongKet* create();  // autoreleased, hidden

    void Init(const platform::CountedList<XITO_PlayerData>& rows);  // rebuilds the rows; does not show
    static std::string MoneyText(double change);                     // "+25,000", "-3,000", "-0"

    platform::PushButton* m_pBtnClose = nullptr;  // a child, kept by the tree

    const char* typeName() const override { return "XITO_TongKet"; }

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    XITO_TongKet();
};
