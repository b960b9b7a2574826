#include "game/core/SceneParts.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"
#include "game/core/GameContent.h"
#include "game/core/GameData.h"

namespace Zelvorin::Vostremar {

void AddProfileObjects(SceneBuild& build)
{
    build.Scene.CreateObject("GameData").AddComponent<GameData>();
    const GameContent* content = build.Runtime.GetService<GameContent>();
    if (!content)
        return;
    CreateGameUpgrades(build.Scene, content->Upgrades);
    CreateGameWeapons(build.Scene, content->Weapons, build.Runtime.GetService<Engine::SoundLibrary>());
}

void AddCoreObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
