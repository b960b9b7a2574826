#include "game/session/PauseScreen.h"

#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/GameSession.h"
#include "game/core/RequestComponents.h"
#include "game/session/LoseScreen.h"

namespace Zelvorin::Vostremar {

// The pause control opens and closes the screen; the back key closes it as it closes any
// window (the two are Escape alike unless the player has moved pause elsewhere).
void PauseScreen::BeforeFade()
{
    if (PausePressed() || (IsShown && BackPressed()))
        IsShown = !IsShown;
}

void PauseManager::OnAuthoring()
{
    const Engine::Scene& scene = GetScene();
    PauseScreen = scene.FindFirst<Vostremar::PauseScreen>();
    LoseScreen = scene.FindFirst<Vostremar::LoseScreen>();
    GameSession = scene.FindFirst<Vostremar::GameSession>();
}

void PauseManager::Start()
{
    if (!GameSession)
        GameSession = GetScene().FindFirst<Vostremar::GameSession>();
}

void PauseManager::FinishGameSession()
{
    auto& world = EcsWorlds::Game();
    world.GetPool<InstantDeathRequest>().Replace(world.NewEntity(), InstantDeathRequest {});
    if (PauseScreen)
        PauseScreen->IsShown = false;
}

} // namespace Zelvorin::Vostremar
