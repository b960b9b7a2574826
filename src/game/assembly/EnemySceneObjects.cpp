#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Content/ContentFile.h"
#include "game/core/GameSession.h"
#include "game/assembly/SceneParts.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"

namespace Zelvorin::Vostremar {

void AddEnemyObjects(SceneBuild& build)
{
    // The schedule read at start-up; scenes built without it (tests) read the content folder.
    const WaveSchedule* provided = build.Runtime.GetService<WaveSchedule>();
    const WaveSchedule fallback = provided ? WaveSchedule {} : WaveSchedule::Load(ContentFolder() / "waves.toml", EnemyCatalogue::Game());
    const WaveSchedule& schedule = provided ? *provided : fallback;
    Engine::SceneObject& object = build.Scene.CreateObject("EnemyWaveManager");
    auto& manager = object.AddComponent<EnemyWaveManager>();
    manager.GameSession = build.Scene.FindFirst<GameSession>();
    manager.Apply(schedule);
    Authoring::SetUp(object);
}

} // namespace Zelvorin::Vostremar
