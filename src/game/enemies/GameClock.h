#pragma once

#include "engine/ecs/Systems.h"

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

// The runtime clock as the systems of a list reach it: through the run record registered with
// the list (systems have no runtime of their own). Without a run record the clock stands
// still: every step is 0, so nothing moves, cools down or expires.
class GameClock {
public:
    // Finds the clock of the run record registered with the list, if any.
    void Inject(const Engine::Ecs::Injector& injector);
    // The frame's scaled time step in seconds (0 without a clock).
    [[nodiscard]] float DeltaTime() const;
    // Scaled seconds since the game started (0 without a clock).
    [[nodiscard]] float TimeSinceStart() const;

private:
    const Engine::Time* _time = nullptr;
};

} // namespace Zelvorin::Vostremar
