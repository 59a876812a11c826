#pragma once

#include "ui/BasePopup.h"

// The form that converts the prepaid-currency balance into chips, opened by the top-up hub.
class PopupMarka : public BasePopup {
public:
    PopupMarka();                          // the host's reference: made with new

    void onOpen() override;

    const char* typeName() const override { return "PopupMarka"; }
};
