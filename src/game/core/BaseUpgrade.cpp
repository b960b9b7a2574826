/*
 * Works out an upgrade's level steps and prices.
 */
#include "game/core/BaseUpgrade.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

void BaseUpgrade::SessionLevelUp() { SessionLevel = std::min(SessionLevel + 1, MaxSessionLevel); }

std::optional<int> BaseUpgrade::NextLevelCost() const
{
    // With five prices, level 4 reads the last one and level 5 has none.
    if (GlobalLevel < 0 || static_cast<std::size_t>(GlobalLevel) >= Cost.size())
        return std::nullopt;
    return Cost[static_cast<std::size_t>(GlobalLevel)];
}

// With a maximum of 5 but three prices, level 3 is already maxed.
bool BaseUpgrade::IsGlobalLevelMaxed() const { return GlobalLevel >= MaxGlobalLevel || !NextLevelCost(); }

} // namespace Zelvorin::Vostremar
