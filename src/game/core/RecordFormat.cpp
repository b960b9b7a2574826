/*
 * Turns stored timestamps and play lengths into short text for display, with a fallback text for
 * values that can't be shown.
 */
#include "game/core/RecordFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Zelvorin::Vostremar {

std::string LocalDateTime(std::int64_t millisecondsSinceEpoch)
{
    const auto seconds = static_cast<std::time_t>(millisecondsSinceEpoch / 1000);
    std::tm local {};
    // A moment whose year doesn't fit std::tm yields null and reads as a dash.
    if (!localtime_r(&seconds, &local))
        return "-";
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) ? std::string(text) : std::string("-");
}

std::string PlayLength(double seconds)
{
    // Capped far beyond any run, so the cast below stays defined.
    const double whole = std::isfinite(seconds) && seconds > 0.0 ? std::floor(std::min(seconds, 1e12)) : 0.0;
    const auto total = static_cast<std::int64_t>(whole);
    const std::int64_t hours = total / 3600;
    // 3725.9 seconds becomes 1:02:05, and 125.9 becomes 2:05.
    if (hours > 0)
        return fmt::format("{}:{:02}:{:02}", hours, total / 60 % 60, total % 60);
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

} // namespace Zelvorin::Vostremar
