#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class PushButton;
class Screen;
class TextLabel;
}  // namespace platform

// Scene 5, the news board: a fixed page with one fixed row and a fixed text.
// It shows none of the feed and nothing in the hall opens it.
class NewsBroad : public platform::Sheet {
public:
    static platform::Screen* createScene();
    NewsBroad();

    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::TextLabel* getText() const { return m_pText; }

    static constexpr const char* kText = "Chưa có thông báo mới.";

    const char* typeName() const override { return "NewsBroad"; }

private:
    platform::PushButton* m_pClose = nullptr;   // children, kept by the tree
    platform::TextLabel* m_pText = nullptr;
};
