/*
 * Builds one row of the play history from three texts set side by side, then sizes the row to the
 * taller of the two wrapped ones so that a list can stack rows of different heights.
 */
#include "hall/ItemHistory.h"

#include "platform/host/ScreenHost.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
}

// The row comes back autoreleased, so the caller has to add it to a parent to keep it.
ItemHistory* ItemHistory::create(int32_t number, const std::string& date, const std::string& action)
{
    auto* row = new ItemHistory();
    row->build(number, date, action);
    row->autorelease();
    return row;
}

void ItemHistory::build(int32_t number, const std::string& date, const std::string& action)
{
    const float w = ScreenHost::instance().getVisibleSize().width;
    numberText = TextWidget::create(std::to_string(number), kFont, 22);
    numberText->setAnchorPoint({0, 0});
    numberText->setPosition(0.5f / 20 * w, 0);
    addChild(numberText, 2);

    // A height of 0 leaves the label free to grow with its lines; the real height is read back
    // below.
    auto wrapped = [&](const std::string& text, float width, float maxLine, float x) {
        TextLabel* label = TextLabel::create(text, kFont, 20, {width, 0});
        label->setTextColor(Rgba4(255, 255, 255, 255));
        label->setLineBreakWithoutSpace(false);
        label->setMaxLineWidth(maxLine);
        label->setAnchorPoint({0, 0});
        label->setPosition(x, 0);
        addChild(label, 2);
        return label;
    };
    // With w = 1000 the number starts at 25, the date at 75 with lines of at most 100, and the
    // action at 300 with lines of at most 400.
    dateLabel = wrapped(date, 3.0f / 20 * w, 2.0f / 20 * w, 1.5f / 20 * w);
    actionLabel = wrapped(action, 8.0f / 20 * w, 8.0f / 20 * w, 6.0f / 20 * w);

    // The action's line gets 10 of air below it; a taller date does not.
    const float dateH = dateLabel->getContentSize().height;
    const float actionH = actionLabel->getContentSize().height;
    // A date of 30 and an action of 50 give 60; a date of 70 beside the same action gives 70.
    setContentSize({w, dateH > actionH ? dateH : actionH + 10});
}
