#pragma once

#include "engine/ecs/Systems.h"
#include "game/drawing/DrawLinks.h"
#include "game/drawing/ParticleBatch.h"

#include <cstddef>

namespace Zelvorin::Vostremar {

class GameData;
class ParticlesSystems;

// Blob shadows: one flat dark particle just above every shadow caster near the player, living
// casters first, at most MaxShadows a frame; dying casters fade out over the first third of
// their death. While the profile has shadows switched off nothing is drawn.
class DrawShadowsSystem final : public Engine::Ecs::ISystem {
public:
    static constexpr std::size_t MaxShadows = 1000;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    [[nodiscard]] bool ShadowsEnabled() const;
    [[nodiscard]] bool IsFull() const { return _batch.IsFull() || _batch.Count() >= MaxShadows; }
    void ClearShown();
    void FillLiving(const std::optional<glm::vec3>& player, float baseAlpha);
    void FillDying(const std::optional<glm::vec3>& player, float baseAlpha);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _living = nullptr;
    Engine::Ecs::Filter* _dying = nullptr;
    GameData* _gameData = nullptr;
    ParticlesSystems* _particles = nullptr;
    DrawingPlayerLink _player;
    ParticleBatch _batch;
};

} // namespace Zelvorin::Vostremar
