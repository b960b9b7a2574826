#pragma once

#include <cmath>
#include <limits>

namespace Zelvorin {

// Sums and conversions of stored numbers (money, kills, counts) that stop at the ends of the
// int range instead of wrapping round into negative money.

[[nodiscard]] constexpr int SaturatingAdd(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

// The whole part of value within the int range; NaN gives 0.
[[nodiscard]] inline int SaturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Zelvorin
