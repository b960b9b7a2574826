/*
 * Places walkers along a lane and animates them without random numbers: start, speed and phase
 * follow from the index alone. Add poses a new walker at once through a Step of zero seconds.
 * After that Update feeds unscaled frame time to Step, which advances, wraps and poses the whole
 * list.
 */
#include "game/menus/MenuHorde.h"

#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Zelvorin::Vostremar {

namespace {

// A fixed, even-looking scatter: the golden ratio spreads indices over 0..1 without clumps.
float Spread(int index, float offset)
{
    const float value = offset + 0.6180339f * static_cast<float>(index);
    return value - std::floor(value);
}

} // namespace

void MenuHorde::Add(Engine::SceneObject& walker, int index, int count)
{
    Walker added;
    added.Object = walker.Handle();
    added.X = WidthCentre + HalfWidth * (2.0f * Spread(index, 0.1f) - 1.0f);
    // Centres the walker in its own slice: with the default lane and a count of 4, index 0 starts
    // at 9 and index 3 at 15.
    added.Z = NearZ + (FarZ - NearZ) * (static_cast<float>(index) + 0.5f) / static_cast<float>(count > 0 ? count : 1);
    added.Speed = 0.35f + 0.3f * Spread(index, 0.45f);
    added.Phase = 6.2831853f * Spread(index, 0.8f);
    _walkers.push_back(added);
    Step(0.0f);
}

void MenuHorde::Step(float seconds)
{
    _time += seconds;
    const float lane = FarZ - NearZ;
    for (Walker& walker : _walkers) {
        walker.Z -= walker.Speed * seconds;
        // Adds whole lanes, so a long step also lands in range: Z = -1 needs ceil(9 / 8) = 2 lanes
        // and becomes 15.
        if (walker.Z < NearZ)
            walker.Z += lane * std::ceil((NearZ - walker.Z) / lane);
        Engine::SceneObject* object = walker.Object.Get();
        // A walker whose object is gone stays in the list and is only left unposed.
        if (!object)
            continue;
        // A shamble: a little bob with every step and a slow sway of the shoulders.
        const float stride = 4.0f * walker.Speed * _time + walker.Phase;
        const glm::vec3 at = Origin + glm::vec3(walker.X, 0.04f * std::abs(std::sin(stride)), walker.Z);
        object->GetTransform().SetPositionAndRotation(at, Engine::Math::Euler(3.0f * std::sin(stride), 180.0f + 9.0f * std::sin(0.5f * stride), 0.0f));
    }
}

void MenuHorde::Update()
{
    Step(GetTime().UnscaledDeltaTime());
}

} // namespace Zelvorin::Vostremar
