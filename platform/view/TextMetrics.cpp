/*
 * Supplies the built-in text measurements and holds the one service that layouts read through
 * current().
 */
#include "platform/view/TextMetrics.h"

namespace platform {

namespace {
std::shared_ptr<const TextMetrics>& installed()
{
    static std::shared_ptr<const TextMetrics> metrics = std::make_shared<TextMetrics>();
    return metrics;
}
}  // namespace

float TextMetrics::lineWidth(std::u32string_view line, const std::string&, float size) const
{
    // Ten code points at size 20 are 100 wide.
    return static_cast<float>(line.size()) * size * 0.5f;
}

float TextMetrics::lineHeight(const std::string&, float size) const { return size * 1.2f; }

const TextMetrics& TextMetrics::current() { return *installed(); }

void TextMetrics::install(std::shared_ptr<const TextMetrics> metrics)
{
    // Labels keep their old layout until relayout is called. Do not hold a reference from
    // current() across this.
    installed() = metrics ? std::move(metrics) : std::make_shared<TextMetrics>();
}

}  // namespace platform
