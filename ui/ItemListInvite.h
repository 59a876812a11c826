#pragma once

#include <cstdint>
#include <string>

#include "platform/view/FramePanel.h"

namespace platform {
class PushButton;
class TextWidget;
}  // namespace platform

// One waiting player in the invite list: name, chips and "Mời", which sends
// "client_invite" once and then takes no more touches.
class ItemListInvite : public platform::FramePanel {
public:
    ItemListInvite(const std::string& name, double money, int32_t serverUserId);

    virtual void init(const std::string& name, double money, int32_t serverUserId);

    int32_t getServerUserId() const { return m_iServerUserId; }
    platform::TextWidget* getNameText() const { return m_pName; }
    platform::TextWidget* getMoneyText() const { return m_pMoney; }
    platform::PushButton* getInviteButton() const { return m_pInvite; }

    const char* typeName() const override { return "ItemListInvite"; }

protected:
    using platform::FramePanel::init;  // the element's own set-up, beside the player's

private:
    void initLayout(const std::string& name, double money, int32_t serverUserId);
    void onBtInvite();

    int32_t m_iServerUserId = 0;
    platform::TextWidget* m_pName = nullptr;       // children, kept by the tree
    platform::TextWidget* m_pMoney = nullptr;
    platform::PushButton* m_pInvite = nullptr;
};
