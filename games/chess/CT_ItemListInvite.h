#pragma once

#include <cstdint>
#include <string>

#include "platform/view/FramePanel.h"

namespace platform {
class PushButton;
class TextWidget;
}  // namespace platform

// One waiting player in the chess invite list: chip, name, chips and "Mời", which sends
// "client_invite" once and then takes no more touches.
class CT_ItemListInvite : public platform::FramePanel {
public:
    // rowPad: what the row adds to the chip's height (the Cờ úp rows add nothing).
    static CT_ItemListInvite* create(const std::string& name, double money, int32_t userId, float rowPad);

    void onBtInvite();
    int32_t getUserId() const { return m_iUserId; }
    platform::TextWidget* getNameText() const { return m_pName; }
    platform::TextWidget* getMoneyText() const { return m_pMoney; }
    platform::PushButton* getInviteButton() const { return m_pInvite; }
    const char* typeName() const override { return "CT_ItemListInvite"; }

protected:
    CT_ItemListInvite() = default;

private:
    void build(const std::string& name, double money, int32_t userId, float rowPad);

    int32_t m_iUserId = 0;
    platform::TextWidget* m_pName = nullptr;     // children, kept by the tree
    platform::TextWidget* m_pMoney = nullptr;
    platform::PushButton* m_pInvite = nullptr;
};

using CU_ItemListInvite = CT_ItemListInvite;
