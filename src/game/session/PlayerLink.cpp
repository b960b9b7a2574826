/*
 * Gives one set of free functions two bodies and lets the preprocessor pick: calls passed on to
 * the controller when its header can be found, or stubs that need only the forward declaration.
 * Both InstantDeath bodies end in EndRunWithoutPlayer, so a run finishes the same way whether the
 * class is absent from the build or the pointer is null. No state is kept here; callers look a
 * controller up and pass it back in.
 */
#include "game/session/PlayerLink.h"

#include "engine/ecs/Systems.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/GameSession.h"
#include "game/core/RequestComponents.h"

#if __has_include("game/player/PlayerController.h")
#include "game/player/PlayerController.h"
#define VOSTREMAR_HAS_PLAYER_CONTROLLER 1
#else
#define VOSTREMAR_HAS_PLAYER_CONTROLLER 0
#endif

namespace Zelvorin::Vostremar::SessionPlayerLink {

namespace {

// A run without a player still ends: the offer is used, the lose screen is asked for at once
// and the run leaves Playing so its clock stops.
void EndRunWithoutPlayer(GameSession* session)
{
    if (!session)
        return;
    session->OneMoreAttempt = true;
    // UpdateGameSessionStateSystem takes no step from LoseScreen, so setting the state here
    // directly keeps it from making a second Lose request for the same run.
    session->State = GameSessionState::LoseScreen;
    auto& world = EcsWorlds::Game();
    world.GetPool<Lose>().Replace(world.NewEntity(), Lose {.Instant = true});
}

} // namespace

#if VOSTREMAR_HAS_PLAYER_CONTROLLER

PlayerController* Injected(const Engine::Ecs::Injector& injector) { return injector.Get<PlayerController>(); }

PlayerController* FindIn(const Engine::Scene& scene) { return scene.FindFirst<PlayerController>(); }

void Restart(PlayerController* controller)
{
    if (controller)
        controller->Restart();
}

void InstantDeath(PlayerController* controller, GameSession* session)
{
    if (controller)
        controller->InstantDeath();
    else
        EndRunWithoutPlayer(session);
}

void AttachHud(PlayerController* controller, PlayerCharacteristicsUI* hud)
{
    if (controller)
        controller->playerCharacteristicsUI = hud;
}

PlayerCharacteristicsUI* CharacteristicsUI(PlayerController* controller)
{
    // A null controller and a controller with no HUD attached look the same to the caller.
    return controller ? controller->playerCharacteristicsUI : nullptr;
}

bool IsAvailable() { return true; }

#else

PlayerController* Injected(const Engine::Ecs::Injector&) { return nullptr; }

PlayerController* FindIn(const Engine::Scene&) { return nullptr; }

void Restart(PlayerController*) {}

void InstantDeath(PlayerController*, GameSession* session) { EndRunWithoutPlayer(session); }

void AttachHud(PlayerController*, PlayerCharacteristicsUI*) {}

PlayerCharacteristicsUI* CharacteristicsUI(PlayerController*) { return nullptr; }

bool IsAvailable() { return false; }

#endif

} // namespace Zelvorin::Vostremar::SessionPlayerLink
