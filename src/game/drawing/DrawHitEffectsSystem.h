#pragma once

#include "engine/ecs/Systems.h"
#include "game/drawing/ParticleBatch.h"

#include <array>

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

class HitEffects;
struct DamageNumberRecord;

// Draws the hit effects and ages them on scaled time (they stand still with the game): each
// flash as two glowing sprites, each spark as one, and each damage number as one particle per
// digit in the renderer of that digit. However many effects live, that is twelve renderers,
// so the draw calls stay flat.
class DrawHitEffectsSystem final : public Engine::Ecs::ISystem {
public:
    // Degrees about X that turn a flat digit towards a camera looking about 62 degrees down.
    static constexpr float DigitTiltDegrees = -28.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;

    [[nodiscard]] const ParticleBatch& DigitBatch(int digit) const { return _digits[static_cast<std::size_t>(digit)]; }

private:
    void DrawFlashes();
    void DrawSparks();
    void DrawNumbers();
    void DrawNumber(const DamageNumberRecord& number);

    HitEffects* _effects = nullptr;
    const Engine::Time* _time = nullptr;
    ParticleBatch _flashes;
    ParticleBatch _sparks;
    std::array<ParticleBatch, 10> _digits;
};

} // namespace Zelvorin::Vostremar
