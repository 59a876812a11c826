#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/view/Widget.h"

namespace platform {

class TextLabel;

// A menu of text items, each with its own call-back, fired once per tap: the
// touch must begin and end on the same item. Only the items take touches; the
// menu itself is an empty container at anchor (0, 0).
class TextMenu : public Widget {
public:
    static TextMenu* create();

    TextLabel* addItem(const std::string& text, const std::string& font, float size, std::function<void()> callback);
    size_t getItemCount() const { return m_items.size(); }
    TextLabel* getItem(size_t index) const;

    bool hitTest(const Point2& world) const override;
    bool handleTouchBegan(const Touch& touch) override;
    void handleTouchMoved(const Touch& touch) override;
    void handleTouchEnded(const Touch& touch) override;
    void handleTouchCancelled(const Touch& touch) override;

    const char* typeName() const override { return "TextMenu"; }

protected:
    TextMenu();

private:
    struct Item {
        Retained<TextLabel> label;
        std::function<void()> callback;
    };
    int itemAt(const Point2& world) const;

    std::vector<Item> m_items;
    int m_selected = -1;
};

}  // namespace platform
