#pragma once

#include "engine/ecs/Systems.h"

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

// The clocks the player's and the weapons' systems read.
struct PlayerPace {
    // The runtime clock, taken from the first scene manager the list was given (every
    // component of a runtime reads the same clock); null when the list has none.
    [[nodiscard]] static const Engine::Time* FindClock(const Engine::Ecs::Injector& injector);

    // The filter of the live TimeSpeed entities.
    [[nodiscard]] static Engine::Ecs::Filter& TimeSpeeds(Engine::Ecs::World& world);

    // The scaled frame time divided in turn by the Value of every live TimeSpeed, so a clock
    // pick-up slows the horde but not the player, its rate of fire or its shots. A Value at or
    // below the smallest float is skipped rather than divided by.
    [[nodiscard]] static float DeltaTime(float scaledDeltaTime, Engine::Ecs::World& world,
                                         Engine::Ecs::Filter& timeSpeeds);
};

} // namespace Zelvorin::Vostremar
