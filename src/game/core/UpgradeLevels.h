#pragma once

#include "game/core/BaseUpgrade.h"
#include "game/core/GameUpgrades.h"

namespace Zelvorin::Vostremar {

// The result level (permanent plus this run's) of one upgrade of the registry; 0 when the
// scene has no registry or the registry lacks that upgrade.
template <class U>
[[nodiscard]] int UpgradeLevel(const GameUpgrades* upgrades, U* GameUpgrades::*member)
{
    if (!upgrades)
        return 0;
    const U* upgrade = upgrades->*member;
    return upgrade ? upgrade->ResultLevel() : 0;
}

} // namespace Zelvorin::Vostremar
