#include "game/session/PauseScreen.h"

#include "engine/scene/Scene.h"
#include "game/core/GameSession.h"
#include "game/session/LoseScreen.h"
#include "game/session/PlayerLink.h"

namespace Zelvorin::Vostremar {

void PauseScreen::BeforeFade()
{
    if (EscapePressed())
        IsShown = !IsShown;
}

void PauseManager::OnAuthoring()
{
    const Engine::Scene& scene = GetScene();
    PauseScreen = scene.FindFirst<Vostremar::PauseScreen>();
    LoseScreen = scene.FindFirst<Vostremar::LoseScreen>();
    GameSession = scene.FindFirst<Vostremar::GameSession>();
    PlayerController = SessionPlayerLink::FindIn(scene);
}

void PauseManager::Start()
{
    if (!GameSession)
        GameSession = GetScene().FindFirst<Vostremar::GameSession>();
    if (!PlayerController)
        PlayerController = SessionPlayerLink::FindIn(GetScene());
}

void PauseManager::FinishGameSession()
{
    SessionPlayerLink::InstantDeath(PlayerController, GameSession);
    if (PauseScreen)
        PauseScreen->IsShown = false;
}

} // namespace Zelvorin::Vostremar
