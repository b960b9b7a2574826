#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace Engine::Ecs {
class Filter;
class Injector;
class World;
} // namespace Engine::Ecs

namespace Zelvorin::Vostremar {

class InRunScreen;
class ParticlesSystems;

// What the drawing systems read from outside the entity world, each behind one small type so
// that the place that reads it is one place.

// The pause screen's "shown" flag (p of the spin formulas): PauseScreen.IsShown, false when
// the scene has no pause screen.
class PauseScreenLink {
public:
    void Inject(const Engine::Ecs::Injector& injector);
    [[nodiscard]] bool IsShown() const;

private:
    const InRunScreen* _pauseScreen = nullptr;
};

// Where the player stands, for the shadows' 40-unit cut: the position of the first living
// entity with a Player record, or nothing when the player is gone.
class DrawingPlayerLink {
public:
    void Inject(const Engine::Ecs::Injector& injector);
    [[nodiscard]] std::optional<glm::vec3> Position() const;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
};

// The game time (scaled seconds since start) and the renderer's colour space, read through
// the scene's ParticlesSystems; without one, time 0 and the linear space.
[[nodiscard]] float GameTime(const ParticlesSystems* particles);
[[nodiscard]] bool IsLinearColorSpace(const ParticlesSystems* particles);

} // namespace Zelvorin::Vostremar
