#pragma once

#include <cstdint>
#include <string>

#include "platform/view/FramePanel.h"

namespace platform {
class TextWidget;
}

// One row of the chess result screen: name (15 bytes at most, whole characters),
// money change as printf's %g writes it, experience gained.
class ItemTongKet : public platform::FramePanel {
public:
    static ItemTongKet* create(const std::string& name, double money, int32_t exp);

    platform::TextWidget* getNameText() const { return m_pName; }
    platform::TextWidget* getMoneyText() const { return m_pMoney; }
    platform::TextWidget* getExpText() const { return m_pExp; }
    const char* typeName() const override { return "ItemTongKet"; }

protected:
    ItemTongKet() = default;

private:
    void build(const std::string& name, double money, int32_t exp);

    platform::TextWidget* m_pName = nullptr;   // children, kept by the tree
    platform::TextWidget* m_pMoney = nullptr;
    platform::TextWidget* m_pExp = nullptr;
};

using CU_ItemTongKet = ItemTongKet;  // the Cờ úp table's name; the same row
