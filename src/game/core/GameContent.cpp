#include "game/core/GameContent.h"

namespace Zelvorin::Vostremar {

GameContent LoadGameContent(const std::filesystem::path& folder)
{
    GameContent content;
    content.Upgrades = LoadUpgradeContent(folder);
    content.Weapons = LoadWeaponContent(folder);
    return content;
}

} // namespace Zelvorin::Vostremar
