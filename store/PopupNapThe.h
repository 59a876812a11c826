#pragma once

#include <string>

#include "ui/BasePopup.h"

// The scratch-card form of one issuer, opened by the top-up hub.
class PopupNapThe : public BasePopup {
public:
    PopupNapThe(const std::string& title, int cardType);   // the host's reference: made with new

    void onOpen() override;

    const std::string& getTitle() const { return m_sTitle; }
    int getCardType() const { return m_iCardType; }

    const char* typeName() const override { return "PopupNapThe"; }

private:
    std::string m_sTitle;
    int m_iCardType = 0;
};
