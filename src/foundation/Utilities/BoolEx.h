#pragma once

namespace Zelvorin {

// One-line conversions between flags and numbers (the profile stores flags as 0 or 1).
struct BoolEx {
    [[nodiscard]] static constexpr int ToInt(bool value) { return value ? 1 : 0; }
    // +1 for true, -1 for false.
    [[nodiscard]] static constexpr int ToSign(bool value) { return value ? 1 : -1; }
};

struct IntEx {
    // Any non-zero value is true.
    [[nodiscard]] static constexpr bool ToBool(int value) { return value != 0; }
};

} // namespace Zelvorin
