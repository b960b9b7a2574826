/*
 * Recovers a frame time free of the TimeSpeed factors. FindClock reaches the runtime clock through
 * an injected scene manager, and DeltaTime walks the filter that TimeSpeeds returns, dividing the
 * factors out.
 */
#include "game/core/PlayerPace.h"

#include "engine/scene/Component.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/CameraShaker.h"
#include "game/core/GameSession.h"
#include "game/core/GameUpgrades.h"
#include "game/core/Layers.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/RequestComponents.h"
#include "game/core/SoundManager.h"

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

namespace {

template <class... Managers>
const Engine::Time* FirstClock(const Injector& injector)
{
    // The fold runs left to right and stops asking the injector once a manager is found, so the
    // order of the type list decides which one supplies the clock.
    const Engine::Component* found = nullptr;
    ((found = found ? found : injector.Get<Managers>()), ...);
    return found ? &found->GetTime() : nullptr;
}

} // namespace

const Engine::Time* PlayerPace::FindClock(const Injector& injector)
{
    return FirstClock<GameSession, Layers, GameUpgrades, CameraShaker, SoundManager,
                      ParticlesSystems>(injector);
}

Filter& PlayerPace::TimeSpeeds(World& world) { return world.GetFilter(Inc<TimeSpeed> {}); }

float PlayerPace::DeltaTime(float scaledDeltaTime, World& world, Filter& timeSpeeds)
{
    auto& speeds = world.GetPool<TimeSpeed>();
    float dt = scaledDeltaTime;
    for (Entity entity : timeSpeeds.Each()) {
        const float value = speeds.Get(entity).Value;
        // Factors multiply: 0.004 s with two entities at 0.5 becomes 0.008, then 0.016.
        if (value > FloatEpsilon::Smallest)
            dt /= value;
    }
    return dt;
}

} // namespace Zelvorin::Vostremar
