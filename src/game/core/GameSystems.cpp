/*
 * Adds the session systems to the caller's list in a fixed order: session time, session state,
 * time scale, then the two for losing. The same list is returned, so calls can be chained.
 */
#include "game/core/SystemRegistration.h"

#include "game/session/LoseSystems.h"
#include "game/session/UpdateGameSessionStateSystem.h"
#include "game/session/UpdateGameSessionTimeSystem.h"
#include "game/session/UpdateTimeScaleSystem.h"

namespace Zelvorin::Vostremar {

Systems& GameSystems::AddGameSystems(Systems& systems)
{
    systems.Add<UpdateGameSessionTimeSystem>();
    systems.Add<UpdateGameSessionStateSystem>();
    systems.Add<UpdateTimeScaleSystem>();
    systems.Add<OneMoreAttemptSystem>();
    systems.Add<OnLoseSystem>();
    return systems;
}

} // namespace Zelvorin::Vostremar
