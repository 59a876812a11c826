#pragma once

#include <string>

namespace platform {
class ViewElement;
}

// Money text and the size helpers of the Xì tố table.
class XITO_Utility {
public:
    // --- money: "," groups from 1000 up, none below (negative amounts included)
    static std::string ConvertMoneyS(double amount);
    static std::string ConvertMoneyS(long amount);

    // --- sizes as fractions of the visible area
    static float ScreenWidth(float fraction);
    static float ScreenHeight(float fraction);
    static void ScaleWidth(platform::ViewElement* element, float fraction);    // x scale only
    static void ScaleHeight(platform::ViewElement* element, float fraction);   // y scale only
    static void ScaleByWidth(platform::ViewElement* element, float fraction);  // both axes
};
