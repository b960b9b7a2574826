/*
 * Creates the GameManagers object and hangs the run's managers on it as components, side by side.
 * Layers is the only one also given its settings here; the others are just added.
 */
#include "game/core/SceneParts.h"

#include "engine/scene/Scene.h"
#include "game/core/ApplicationFrameRate.h"
#include "game/core/ExperienceManager.h"
#include "game/core/GameSession.h"
#include "game/core/GameSpeed.h"
#include "game/core/Layers.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/SceneController.h"

namespace Zelvorin::Vostremar {

void AddCoreObjects(SceneBuild& build)
{
    Engine::SceneObject& managers = build.Scene.CreateObject("GameManagers");
    managers.AddComponent<GameSession>();
    managers.AddComponent<GameSpeed>();
    managers.AddComponent<ExperienceManager>();
    managers.AddComponent<Layers>().Apply(LayerSettings::Game());
    managers.AddComponent<ParticlesSystems>();
    managers.AddComponent<SceneController>();
    managers.AddComponent<ApplicationFrameRate>();
}

} // namespace Zelvorin::Vostremar
