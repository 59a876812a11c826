#pragma once

#include <string>
#include <vector>

#include "platform/render/Paint.h"
#include "platform/render/FaceMetrics.h"

namespace platform {

// Breaks a text into the lines a label shows, with any metrics service, so
// that what is measured and what is drawn agree.
class CanvasTextLayout {
public:
    static std::vector<std::string> breakLines(const FaceMetrics& metrics, const std::string& text,
                                               const std::string& fontName, float size, float maxWidth,
                                               LineBreak mode);  // maxWidth 0: at '\n' only
    static TextExtent blockSize(const FaceMetrics& metrics, const std::vector<std::string>& lines,
                                const std::string& fontName, float size, float boxWidth);
};

}  // namespace platform
