#include "game/assembly/GameContent.h"

#include "engine/scene/Runtime.h"
#include "foundation/Localization/LocalizationManager.h"
#include "game/core/Layers.h"

namespace Zelvorin::Vostremar {

GameContent LoadGameContent(const std::filesystem::path& folder)
{
    GameContent content;
    content.Upgrades = LoadUpgradeContent(folder);
    content.Weapons = LoadWeaponContent(folder);
    content.Items = LoadItemContent(folder);
    content.Player = PlayerContent::Load(folder);
    // The shared tables are read and checked now rather than while the first scene is built.
    (void)LayerSettings::Game();
    LocalizationManager::LoadFile(folder / "localization.csv");
    content.Waves = WaveSchedule::Load(folder / "waves.toml", EnemyCatalogue::Game());
    return content;
}

void ProvideGameContent(Engine::Runtime& runtime, GameContent& content)
{
    runtime.SetService(&content);
    runtime.SetService(&content.Items);
    runtime.SetService(&content.Player);
    runtime.SetService(&content.Waves);
}

} // namespace Zelvorin::Vostremar
