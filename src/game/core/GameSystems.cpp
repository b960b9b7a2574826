#include "game/core/SystemRegistration.h"

#include "game/session/UpdateGameSessionStateSystem.h"
#include "game/session/UpdateGameSessionTimeSystem.h"

namespace Zelvorin::Vostremar {

Systems& GameSystems::AddGameSystems(Systems& systems)
{
    systems.Add<UpdateGameSessionTimeSystem>();
    systems.Add<UpdateGameSessionStateSystem>();
    return systems;
}

} // namespace Zelvorin::Vostremar
