/*
 * Copies the loaded item values onto two new objects, the item spawner and the level-up effect,
 * each with a single component.
 */
#include "game/assembly/SceneParts.h"

#include "engine/scene/Scene.h"
#include "game/items/ItemContent.h"
#include "game/items/LevelManager.h"
#include "game/items/LevelUpEffect.h"

namespace Zelvorin::Vostremar {

// The level's item spawner and the level-up effect's look, as items.toml authors them.
void AddItemObjects(SceneBuild& build, const ItemContent& values)
{
    LevelManager& levelManager = build.Scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    // The values are written straight after the component is added, and later changes to the
    // content do not reach it.
    levelManager.SpawnRange = values.SpawnRange;
    levelManager.SpawnTimeout = values.SpawnTimeout;

    LevelUpEffect& effect = build.Scene.CreateObject("LevelUpEffect").AddComponent<LevelUpEffect>();
    // Only colour, scale and duration come from the content; anything else the effect holds keeps
    // its own default.
    effect.Effect.Color = values.LevelUpColor;
    effect.Effect.Scale = values.LevelUpScale;
    effect.Effect.DurationSeconds = values.LevelUpSeconds;
}

} // namespace Zelvorin::Vostremar
