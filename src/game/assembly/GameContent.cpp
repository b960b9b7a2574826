#include "game/assembly/GameContent.h"

#include "foundation/Localization/LocalizationManager.h"

namespace Zelvorin::Vostremar {

GameContent LoadGameContent(const std::filesystem::path& folder)
{
    GameContent content;
    content.Layers = LayerSettings::Load(folder / "layers.toml");
    content.Enemies = EnemyCatalogue::Load(folder / "enemies.toml");
    content.Enemies.BodyLayer = content.Layers.Enemy;
    content.Upgrades = LoadUpgradeContent(folder);
    content.Weapons = LoadWeaponContent(folder);
    content.Items = LoadItemContent(folder);
    content.Player = PlayerContent::Load(folder);
    LocalizationManager::LoadFile(folder / "localization.csv");
    // Last: its group templates point into the catalogue, which stays where it is from here on.
    content.Waves = WaveSchedule::Load(folder / "waves.toml", content.Enemies);
    return content;
}

} // namespace Zelvorin::Vostremar
