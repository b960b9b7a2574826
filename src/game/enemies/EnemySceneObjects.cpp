/*
 * Adds the wave manager to a scene being built and hands it the authored schedule. The GameSession
 * must already be in the scene, as its waves wait for as long as that pointer is null.
 */
#include "engine/scene/Scene.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Content/ContentFile.h"
#include "game/core/GameSession.h"
#include "game/core/SceneParts.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"

namespace Zelvorin::Vostremar {

void AddEnemyObjects(SceneBuild& build)
{
    const EnemyCatalogue& catalogue = EnemyCatalogue::Game();
    // Read on the first call only; later scene builds reuse the same schedule.
    static const WaveSchedule schedule = WaveSchedule::Load(ContentFolder() / "waves.toml", catalogue);
    Engine::SceneObject& object = build.Scene.CreateObject("EnemyWaveManager");
    auto& manager = object.AddComponent<EnemyWaveManager>();
    manager.GameSession = build.Scene.FindFirst<GameSession>();
    manager.Apply(schedule);
    Authoring::SetUp(object);
}

} // namespace Zelvorin::Vostremar
