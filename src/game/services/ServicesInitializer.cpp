/*
 * Starts the core of the runtime's game services on Awake, or does nothing without that service.
 */
#include "game/services/ServicesInitializer.h"

#include "engine/gameservices/GameServices.h"
#include "engine/scene/Runtime.h"

namespace Zelvorin::Vostremar {

void ServicesInitializer::Awake()
{
    if (auto* services = GetRuntime().GetService<Engine::GameServices>())
        services->StartCore();
}

} // namespace Zelvorin::Vostremar
