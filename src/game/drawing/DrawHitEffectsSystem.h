#pragma once

#include "engine/ecs/Systems.h"
#include "game/drawing/ParticleBatch.h"

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

class HitEffects;
struct DamageNumberRecord;

// Draws the hit effects and ages them on scaled time (they stand still with the game): each
// flash as two glowing sprites, each spark as one, and each damage number as one particle per
// lit segment of its digits, all in one renderer. However many effects live, that is three
// renderers, so the draw calls stay flat.
class DrawHitEffectsSystem final : public Engine::Ecs::ISystem {
public:
    // Degrees about X that turn a flat digit towards a camera looking about 62 degrees down.
    static constexpr float DigitTiltDegrees = -28.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    void DrawFlashes();
    void DrawSparks();
    void DrawNumbers();
    struct Tilt;
    void DrawNumber(const DamageNumberRecord& number, const Tilt& tilt);

    HitEffects* _effects = nullptr;
    const Engine::Time* _time = nullptr;
    ParticleBatch _flashes;
    ParticleBatch _sparks;
    ParticleBatch _segments;
};

} // namespace Zelvorin::Vostremar
