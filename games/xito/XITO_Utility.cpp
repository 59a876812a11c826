/*
 * Turns amounts into display text, scales elements against the visible screen area, shortens names
 * and reads the settings popup's text fields. Nothing is remembered between calls: the sizing
 * functions ask the screen host afresh, so a scale set earlier does not follow a later change of
 * the visible size.
 */
#include "games/xito/XITO_Utility.h"

#include <cmath>
#include <limits>

#include "core/Utils.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Utf8.h"
#include "platform/view/ViewElement.h"

namespace {

platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }

}  // namespace

std::string XITO_Utility::ConvertMoneyS(double amount)
{
    // Infinity and NaN have no digits to print, so they read as zero.
    if (!std::isfinite(amount))
        return "0";
    const std::string text = Utils::printDecimal(amount, 0);
    // The separator test is made on the amount before rounding: 999.6 shows "1000".
    return amount < 1000 ? text : Utils::groupDigits(text, ',');
}

std::string XITO_Utility::ConvertMoneyS(long amount)
{
    const std::string text = std::to_string(amount);
    // The sign takes part in the test: 25000 becomes "25,000", but -25000 is below 1000 and stays
    // "-25000".
    return amount < 1000 ? text : Utils::groupDigits(text, ',');
}

float XITO_Utility::ScreenWidth(float fraction) { return fraction * visible().width; }

float XITO_Utility::ScreenHeight(float fraction) { return fraction * visible().height; }

void XITO_Utility::ScaleWidth(platform::ViewElement* element, float fraction)
{
    if (!element || element->getContentSize().width <= 0)
        return;  // nothing to measure against
    element->setScaleX(fraction * visible().width / element->getContentSize().width);
}

void XITO_Utility::ScaleHeight(platform::ViewElement* element, float fraction)
{
    if (!element || element->getContentSize().height <= 0)
        return;
    element->setScaleY(fraction * visible().height / element->getContentSize().height);
}

void XITO_Utility::ScaleByWidth(platform::ViewElement* element, float fraction)
{
    if (!element || element->getContentSize().width <= 0)
        return;
    // One factor for both axes keeps the proportions: half of a visible width of 800 on content
    // 200 wide gives 2.
    element->setScale(fraction * visible().width / element->getContentSize().width);
}

float XITO_Utility::ScaleFor(float have, float want) { return have > 0 ? want / have : 1.0f; }

void XITO_Utility::ScaleTo(platform::ViewElement* element, platform::Extent2 image, float width, float height)
{
    element->setScale(ScaleFor(image.width, width), ScaleFor(image.height, height));
}

std::string XITO_Utility::SummaryName(const std::string& name) { return platform::Utf8::cutWithEllipsis(name, 10, 8); }

// The negated test is what catches NaN, which fails every comparison; secondsLeft <= 0 would leave
// such a clock running.
bool XITO_Utility::TourEnded(double secondsLeft) { return !(secondsLeft > 0); }

int32_t XITO_Utility::TurnSeconds(const std::string& key)
{
    // The rows of the time list; a preselected key of no row must not pass for one.
    static const struct {
        const char* key;
        int32_t seconds;
    } kRows[] = {{"10", 10}, {"15", 15}, {"20", 20}};
    for (const auto& row : kRows)
        if (key == row.key)
            return row.seconds;
    return 0;
}

std::optional<int32_t> XITO_Utility::ParseBet(const std::string& text)
{
    if (!Utils::is_number(text))
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
        // 2147483648 is refused at its tenth digit.
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;  // the wire takes an Int
    }
    return static_cast<int32_t>(value);
}
