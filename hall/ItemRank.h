#pragma once

#include <cstdint>
#include <string>

#include "platform/view/FramePanel.h"

namespace platform {
class TextWidget;
}

// One row of the ranking: place, name, level and chips, hanging from its top edge.
class ItemRank : public platform::FramePanel {
public:
    static ItemRank* create(int32_t place, const std::string& name, int32_t level, double money);

    float getPitch() const { return m_fPitch; }       // the row's height in the list

    platform::TextWidget* placeText = nullptr;        // children, kept by the tree
    platform::TextWidget* nameText = nullptr;
    platform::TextWidget* levelText = nullptr;
    platform::TextWidget* moneyText = nullptr;

    const char* typeName() const override { return "ItemRank"; }

protected:
    ItemRank() = default;

private:
    void build(int32_t place, const std::string& name, int32_t level, double money);
    float m_fPitch = 0;
};
