#pragma once

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Engine {
class ParticleRenderer;
}

namespace Zelvorin::Vostremar {

// Low stones scattered over the ground around the view: the world is cut into square cells and
// each cell's stone (or none) follows from the cell alone, so the same stones lie in the same
// places whenever the view comes back. They are flat and dull on purpose: pick-ups float a
// unit above the ground and enemies stand taller, so a stone never hides either, and none has
// the bright colour of a gem or a coin. One instanced renderer draws them all.
class GroundProps final : public Engine::Component {
public:
    static constexpr float CellSize = 7.0f;     // world units
    static constexpr int Reach = 5;             // cells drawn around the view's centre, each way
    static constexpr float Chance = 0.22f;      // share of cells that hold a stone
    static constexpr float MaxHeight = 0.25f;   // above the ground, world units
    static constexpr int Capacity = (2 * Reach + 1) * (2 * Reach + 1);

    // The renderer the stones are handed to; authored, not owned.
    Engine::ParticleRenderer* Renderer = nullptr;

    // The stone of a cell of the world grid, if it has one.
    [[nodiscard]] static std::optional<Engine::Particle> PropOf(glm::ivec2 cell);
    // The stone model, at unit size: a wide low stone with two pebbles, white (tinted per stone).
    [[nodiscard]] static Engine::MeshData StoneMesh();

    // Hands the stones of the cells around `focus` (a point on the ground) to the renderer. A
    // focus that is not finite, or 1e8 units or more away, changes nothing.
    void Show(glm::vec3 focus);
    [[nodiscard]] const std::vector<Engine::Particle>& Shown() const { return _props; }

protected:
    void Awake() override;
    // Follows the point of the ground at the middle of the main camera's view.
    void LateUpdate() override;

private:
    std::vector<Engine::Particle> _props; // reserved for Capacity at Awake, never grows
};

} // namespace Zelvorin::Vostremar
