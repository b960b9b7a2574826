#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <cstddef>

namespace Engine {
class ParticleRenderer;
}

namespace Zelvorin::Vostremar {

// The particle renderers the game draws its batches with, one per kind of thing, authored on
// the scene. A slot may stay empty (null) until its drawing exists. Registered for injection.
class ParticlesSystems final : public Engine::Component {
public:
    static constexpr std::size_t Count = 13;

    Engine::ParticleRenderer* Bullets = nullptr;
    Engine::ParticleRenderer* ExperienceItems = nullptr;
    Engine::ParticleRenderer* MoneyItems = nullptr;
    Engine::ParticleRenderer* MedKits = nullptr;
    Engine::ParticleRenderer* Explosions = nullptr; // copied for each visible blast
    Engine::ParticleRenderer* Shadows = nullptr;
    Engine::ParticleRenderer* AmmoBoxes = nullptr;
    Engine::ParticleRenderer* Magnets = nullptr;
    Engine::ParticleRenderer* Dynamites = nullptr;
    Engine::ParticleRenderer* Clocks = nullptr;
    Engine::ParticleRenderer* Auras = nullptr;
    Engine::ParticleRenderer* LevelUp = nullptr; // copied for each level-up
    Engine::ParticleRenderer* GodRays = nullptr;

    // The thirteen slots in their authored order, Bullets first.
    [[nodiscard]] std::array<Engine::ParticleRenderer*, Count> All() const
    {
        return {Bullets, ExperienceItems, MoneyItems, MedKits, Explosions, Shadows, AmmoBoxes,
                Magnets, Dynamites, Clocks, Auras, LevelUp, GodRays};
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zelvorin::Vostremar
