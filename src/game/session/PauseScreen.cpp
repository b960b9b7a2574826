#include "game/session/PauseScreen.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/RequestComponents.h"
#include "game/session/LoseScreen.h"

namespace Zelvorin::Vostremar {

namespace {

// A player who switches to another window mid-run would come back to a lost run; pausing is
// what the player would have done. Over the lose screen there is nothing left to pause.
bool PausesForFocusLoss(const Engine::Runtime& runtime)
{
    const auto* input = runtime.GetService<Engine::InputState>();
    if (!input || !input->FocusLost())
        return false;
    const GameData* profile = GameData::Instance;
    if (profile && !profile->Device.PauseOnFocusLoss)
        return false;
    const InRunScreen* lose = RegisteredInRunScreen(InRunScreenKind::Lose);
    return !(lose && lose->IsShown);
}

} // namespace

void PauseScreen::OpenSettings()
{
    auto& world = EcsWorlds::Game();
    world.GetPool<OpenSettingsRequest>().Replace(world.NewEntity(), OpenSettingsRequest {});
}

// The pause control opens and closes the screen; the back key closes it as it closes any
// window (the two are Escape alike unless the player has moved pause elsewhere). While the
// settings are open over it, both keys are theirs.
void PauseScreen::BeforeFade()
{
    const bool settingsOver = EcsWorlds::Game().GetPool<SettingsOverRun>().Count() > 0;
    if (!settingsOver && (PausePressed() || (IsShown && BackPressed())))
        IsShown = !IsShown;
    if (PausesForFocusLoss(GetRuntime()))
        IsShown = true;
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
