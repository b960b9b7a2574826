#pragma once

#include "engine/scene/Component.h"

namespace Zelvorin::Vostremar {

// Starts the services core when its object is created and returns at once; nobody waits for
// the outcome (the advertisement re-roll checks the core's state when it needs it).
class ServicesInitializer final : public Engine::Component {
protected:
    void Awake() override;
};

} // namespace Zelvorin::Vostremar
