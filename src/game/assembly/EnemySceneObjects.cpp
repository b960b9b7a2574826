/*
 * Creates the wave manager's object and gives it the session and the authored schedule before its
 * set-up.
 */
#include "game/assembly/SceneParts.h"

#include "engine/scene/Scene.h"
#include "foundation/Bridge/MonoProvider.h"
#include "game/core/GameSession.h"
#include "game/enemies/EnemyWaveManager.h"

namespace Zelvorin::Vostremar {

void AddEnemyObjects(SceneBuild& build, const WaveSchedule& schedule)
{
    Engine::SceneObject& object = build.Scene.CreateObject("EnemyWaveManager");
    auto& manager = object.AddComponent<EnemyWaveManager>();
    // Looked up in the scene, so the managers object with the session must already exist.
    manager.GameSession = build.Scene.FindFirst<GameSession>();
    manager.Apply(schedule);
    Authoring::SetUp(object);
}

} // namespace Zelvorin::Vostremar
