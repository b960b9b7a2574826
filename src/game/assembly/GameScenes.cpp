/*
 * Assembles the menu, game and shop scenes from their parts, each builder being a fixed sequence
 * of calls on the runtime's current scene. Registration only stores the builders; the runtime
 * calls them with itself as the target. The order within a builder matters, because parts find
 * earlier ones by searching the scene.
 */
#include "game/assembly/GameScenes.h"

#include "engine/scene/Runtime.h"
#include "game/assembly/EcsStartup.h"
#include "game/assembly/GameContent.h"
#include "game/assembly/SceneParts.h"
#include "game/assembly/ChoiceScreenSceneObjects.h"
#include "game/assembly/MenuSceneObjects.h"
#include "game/assembly/SessionSceneObjects.h"

namespace Zelvorin::Vostremar {

namespace {

void BuildMenu(Engine::Runtime& runtime, const GameContent& content)
{
    SceneBuild build {runtime, runtime.GetScene()};
    AddProfileObjects(build, content);
    AddAudioObjects(build);
    AddServiceObjects(build);
    AddMenuObjects(build, content.Enemies);
    // Comes after the services and menu parts; the start screen has by then collected its overlay.
    AddAdSpotPanel(build); // the house spot of the start-weapon re-roll
}

void BuildGame(Engine::Runtime& runtime, const GameContent& content)
{
    SceneBuild build {runtime, runtime.GetScene()};
    build.Scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
    // Goes before the parts with screens, which read their texts in the language applied here.
    AddProfileObjects(build, content);
    AddCoreObjects(build, content.Layers);
    AddSessionObjects(build);
    AddRunSettingsObjects(build);
    AddAudioObjects(build);
    AddServiceObjects(build);
    AddItemObjects(build, content.Items);
    AddChoiceScreenObjects(build);
    AddPlayerObjects(build, content);
    // Needs the session made by the core part, which the wave manager looks up while it is being
    // built.
    AddEnemyObjects(build, content.Waves);
    AddDrawingObjects(build);
}

void BuildShop(Engine::Runtime& runtime, const GameContent& content)
{
    SceneBuild build {runtime, runtime.GetScene()};
    AddProfileObjects(build, content);
    AddAudioObjects(build);
    AddShopObjects(build);
}

} // namespace

void RegisterGameScenes(Engine::Runtime& runtime, const GameContent& content)
{
    // The lambda keeps a reference to the content, not a copy, and reads it whenever the scene is
    // built.
    runtime.RegisterScene(MenuScene, [&content](Engine::Runtime& target) { BuildMenu(target, content); });
    runtime.RegisterScene(GameScene, [&content](Engine::Runtime& target) { BuildGame(target, content); });
    runtime.RegisterScene(ShopScene, [&content](Engine::Runtime& target) { BuildShop(target, content); });
}

} // namespace Zelvorin::Vostremar
