#pragma once

#include "engine/gameservices/GameServicesTypes.h"

namespace Engine {
class Runtime;
}

namespace Zelvorin::Vostremar {

// The menus' two uses of the online services, kept in one place.

// True when the services core reports itself initialized (the advertisement re-roll needs it).
[[nodiscard]] bool ServicesCoreInitialized(const Engine::Runtime& runtime);

// Signs in, allowed to prompt the player, and at once asks for one of the service's views,
// without waiting for the sign-in result. A failed sign-in only reaches the error log.
void OpenServicesView(Engine::Runtime& runtime, Engine::ServicesView view);

} // namespace Zelvorin::Vostremar
