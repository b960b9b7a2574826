/*
 * Builds what the rest of a scene rests on: the profile with its language, upgrades and weapons,
 * then one managers object carrying a run's shared components. Later parts look some of these up
 * by type, so both functions run before them.
 */
#include "game/assembly/SceneParts.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/ApplicationFrameRate.h"
#include "game/core/ExperienceManager.h"
#include "game/assembly/GameContent.h"
#include "engine/platform/Platform.h"
#include "game/core/GameData.h"
#include "game/core/LanguageChoice.h"
#include "game/core/GameSession.h"
#include "game/core/GameSpeed.h"
#include "game/core/Layers.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/SceneController.h"

namespace Zelvorin::Vostremar {

void AddProfileObjects(SceneBuild& build, const GameContent& content)
{
    // The screens built after this read their texts while they are built, before the profile
    // object loads: the profile's choice of language goes first.
    if (auto* platform = build.Runtime.GetService<Engine::Platform>()) {
        // A local object will do, as it only loads the stored choice and applies it; without a
        // platform service the language stays as it was.
        LanguageChoice language;
        language.Load(platform->Preferences());
        language.Apply();
    }
    build.Scene.CreateObject("GameData").AddComponent<GameData>();
    CreateGameUpgrades(build.Scene, content.Upgrades);
    CreateGameWeapons(build.Scene, content.Weapons, build.Runtime.GetService<Engine::SoundLibrary>());
}

void AddCoreObjects(SceneBuild& build, const LayerSettings& layers)
{
    Engine::SceneObject& managers = build.Scene.CreateObject("GameManagers");
    managers.AddComponent<GameSession>();
    managers.AddComponent<GameSpeed>();
    managers.AddComponent<ExperienceManager>();
    managers.AddComponent<Layers>().Apply(layers);
    // The drawing part finds this component by type and fills its renderer slots; if that part ran
    // first, it would make one of its own.
    managers.AddComponent<ParticlesSystems>();
    managers.AddComponent<SceneController>();
    managers.AddComponent<ApplicationFrameRate>();
}

} // namespace Zelvorin::Vostremar
