#pragma once

#include <cstdint>
#include <string>

#include "platform/view/FramePanel.h"

namespace platform {
class TextLabel;
class TextWidget;
}  // namespace platform

// One numbered line of the play history: date and what happened, wrapped.
class ItemHistory : public platform::FramePanel {
public:
    static ItemHistory* create(int32_t number, const std::string& date, const std::string& action);

    platform::TextWidget* numberText = nullptr;   // children, kept by the tree
    platform::TextLabel* dateLabel = nullptr;
    platform::TextLabel* actionLabel = nullptr;

    const char* typeName() const override { return "ItemHistory"; }

protected:
    ItemHistory() = default;

private:
    void build(int32_t number, const std::string& date, const std::string& action);
};
