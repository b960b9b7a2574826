#include "game/assembly/SceneParts.h"

#include "engine/scene/Runtime.h"
#include "game/items/ItemContent.h"
#include "game/items/LevelManager.h"
#include "game/items/LevelUpEffect.h"

namespace Zelvorin::Vostremar {

// The level's item spawner, the level-up effect's look and the link to the player's scene
// side. The authored values come from the ItemContent service (read from items.toml at
// start-up); a runtime without it uses the components' own defaults.
void AddItemObjects(SceneBuild& build)
{
    const ItemContent* content = build.Runtime.GetService<ItemContent>();
    const ItemContent values = content ? *content : ItemContent {};

    LevelManager& levelManager = build.Scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    levelManager.SpawnRange = values.SpawnRange;
    levelManager.SpawnTimeout = values.SpawnTimeout;

    LevelUpEffect& effect = build.Scene.CreateObject("LevelUpEffect").AddComponent<LevelUpEffect>();
    effect.Effect.Color = values.LevelUpColor;
    effect.Effect.Scale = values.LevelUpScale;
    effect.Effect.DurationSeconds = values.LevelUpSeconds;
}

} // namespace Zelvorin::Vostremar
