#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/view/Geometry.h"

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
    // A picture `have` long drawn `want` long; 1 for an image that has no size.
    static float ScaleFor(float have, float want);
    static void ScaleTo(platform::ViewElement* element, platform::Extent2 image, float width, float height);  // each axis by ScaleFor

    // --- names cut for display, always on a whole UTF-8 character
    static std::string SummaryName(const std::string& name);  // up to 10 bytes as it is, else 8 and "..."

    // --- tournament clock; the server's seconds may carry a fraction
    static bool TourEnded(double secondsLeft);         // zero or below, or no number at all

    // --- the settings popup's fields
    static int32_t TurnSeconds(const std::string& key);            // the whole key, 10, 15 or 20; else 0
    static std::optional<int32_t> ParseBet(const std::string& text);  // digits only and within int32
};
