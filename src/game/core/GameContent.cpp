#include "game/core/GameContent.h"

#include "game/core/Layers.h"

namespace Zelvorin::Vostremar {

GameContent LoadGameContent(const std::filesystem::path& folder)
{
    GameContent content;
    content.Upgrades = LoadUpgradeContent(folder);
    content.Weapons = LoadWeaponContent(folder);
    (void)LayerSettings::Game(); // read and checked now rather than while the first scene is built
    return content;
}

} // namespace Zelvorin::Vostremar
