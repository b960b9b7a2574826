#include "game/core/GameContent.h"

#include "engine/scene/Runtime.h"
#include "game/core/Layers.h"

namespace Zelvorin::Vostremar {

GameContent LoadGameContent(const std::filesystem::path& folder)
{
    GameContent content;
    content.Upgrades = LoadUpgradeContent(folder);
    content.Weapons = LoadWeaponContent(folder);
    content.Items = LoadItemContent(folder);
    (void)LayerSettings::Game(); // read and checked now rather than while the first scene is built
    return content;
}

void ProvideGameContent(Engine::Runtime& runtime, GameContent& content)
{
    runtime.SetService(&content);
    runtime.SetService(&content.Items);
}

} // namespace Zelvorin::Vostremar
