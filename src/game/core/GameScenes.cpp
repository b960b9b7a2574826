/*
 * Ties each scene index to a builder, which fills whatever scene the runtime returns when the
 * builder is called. The menu and shop builders create one named object each, while the game
 * scene's object also carries EcsStartup.
 */
#include "game/core/GameScenes.h"

#include "engine/scene/Runtime.h"
#include "game/core/EcsStartup.h"

namespace Zelvorin::Vostremar {

namespace {

void BuildMenu(Engine::Runtime& runtime) { runtime.GetScene().CreateObject("Menu"); }

void BuildGame(Engine::Runtime& runtime)
{
    Engine::Scene& scene = runtime.GetScene();
    scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
}

void BuildShop(Engine::Runtime& runtime) { runtime.GetScene().CreateObject("Shop"); }

} // namespace

void RegisterGameScenes(Engine::Runtime& runtime)
{
    runtime.RegisterScene(MenuScene, BuildMenu);
    runtime.RegisterScene(GameScene, BuildGame);
    runtime.RegisterScene(ShopScene, BuildShop);
}

} // namespace Zelvorin::Vostremar
