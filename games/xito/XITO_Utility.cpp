#include "games/xito/XITO_Utility.h"

#include <cmath>

#include "core/Utils.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/ViewElement.h"

namespace {

platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }

}  // namespace

std::string XITO_Utility::ConvertMoneyS(double amount)
{
    if (!std::isfinite(amount))
        return "0";
    const std::string text = Utils::printDecimal(amount, 0);
    // The separator test is made on the amount before rounding: 999.6 shows "1000".
    return amount < 1000 ? text : Utils::groupDigits(text, ',');
}

std::string XITO_Utility::ConvertMoneyS(long amount)
{
    const std::string text = std::to_string(amount);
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
    element->setScale(fraction * visible().width / element->getContentSize().width);
}
