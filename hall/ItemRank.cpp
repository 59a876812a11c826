/*
 * Builds one ranking row as four single texts at fixed fractions of the screen width and keeps the
 * name's height as the distance to the next row.
 */
#include "hall/ItemRank.h"

#include "core/Utils.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"

using platform::TextWidget;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr float kSize = 18;
// Bytes, not letters: a Vietnamese letter such as ế takes three bytes in UTF-8, so an accented
// name may show far fewer than ten letters.
constexpr size_t kNameBytes = 10;
}  // namespace

ItemRank* ItemRank::create(int32_t place, const std::string& name, int32_t level, double money)
{
    auto* row = new ItemRank();
    row->build(place, name, level, money);
    row->autorelease();
    return row;
}

void ItemRank::build(int32_t place, const std::string& name, int32_t level, double money)
{
    const float w = platform::ScreenHost::instance().getVisibleSize().width;
    auto column = [&](const std::string& text, float x) {
        TextWidget* t = TextWidget::create(text, kFont, kSize);
        // Anchored at the top, so the texts hang below y = 0.
        t->setAnchorPoint({0, 1});
        t->setPosition(x, 0);
        addChild(t, 2);
        return t;
    };
    placeText = column(std::to_string(place), 0.5f / 20 * w);
    nameText = column(platform::Utf8::cut(name, kNameBytes), 1.5f / 20 * w);
    levelText = column(std::to_string(level), 4.5f / 20 * w);
    moneyText = column(Utils::AddCommas(money), 6.6f / 20 * w);
    // Measured after the cut, from the text actually shown.
    m_fPitch = nameText->getContentSize().height;
}
