#include "game/assembly/GameScenes.h"

#include "engine/scene/Runtime.h"
#include "game/assembly/EcsStartup.h"
#include "game/assembly/SceneParts.h"
#include "game/assembly/ChoiceScreenSceneObjects.h"
#include "game/assembly/MenuSceneObjects.h"
#include "game/assembly/SessionSceneObjects.h"

namespace Zelvorin::Vostremar {

namespace {

void BuildMenu(Engine::Runtime& runtime)
{
    SceneBuild build {runtime, runtime.GetScene()};
    AddProfileObjects(build);
    AddAudioObjects(build);
    AddServiceObjects(build);
    AddMenuObjects(build);
    AddAdSpotPanel(build); // the house spot of the start-weapon re-roll
}

void BuildGame(Engine::Runtime& runtime)
{
    SceneBuild build {runtime, runtime.GetScene()};
    build.Scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
    AddProfileObjects(build);
    AddCoreObjects(build);
    AddSessionObjects(build);
    AddAudioObjects(build);
    AddServiceObjects(build);
    AddItemObjects(build);
    AddChoiceScreenObjects(build);
    AddPlayerObjects(build);
    AddEnemyObjects(build);
    AddDrawingObjects(build);
}

void BuildShop(Engine::Runtime& runtime)
{
    SceneBuild build {runtime, runtime.GetScene()};
    AddProfileObjects(build);
    AddAudioObjects(build);
    AddShopObjects(build);
}

} // namespace

void RegisterGameScenes(Engine::Runtime& runtime)
{
    runtime.RegisterScene(MenuScene, BuildMenu);
    runtime.RegisterScene(GameScene, BuildGame);
    runtime.RegisterScene(ShopScene, BuildShop);
}

} // namespace Zelvorin::Vostremar
