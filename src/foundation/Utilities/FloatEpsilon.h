#pragma once

#include <limits>

namespace Zelvorin {

struct FloatEpsilon {
    // The visibility threshold of faded UI: an alpha at or below it counts as hidden.
    static constexpr float Value = 0.0001f;
    // The smallest positive float: a health, timer or cooldown at or below it counts as zero.
    static constexpr float Smallest = std::numeric_limits<float>::denorm_min();
};

} // namespace Zelvorin
