// The stones are computed afresh every frame from the cells in view: about a hundred hashes,
// cheaper than keeping and recycling a set of stone objects, and nothing to allocate.
#include "game/drawing/GroundProps.h"

#include "engine/render/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <cstdint>

namespace Zelvorin::Vostremar {

namespace {

// A well-mixed 32-bit hash of a cell (two rounds of a multiply-xorshift mixer).
std::uint32_t Hash(glm::ivec2 cell, std::uint32_t salt)
{
    std::uint32_t h = static_cast<std::uint32_t>(cell.x) * 0x8da6b343u ^ static_cast<std::uint32_t>(cell.y) * 0xd8163841u ^ salt;
    for (int i = 0; i < 2; ++i) {
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
    }
    return h ^ (h >> 16);
}

float Unit(glm::ivec2 cell, std::uint32_t salt)
{
    return static_cast<float>(Hash(cell, salt) >> 8) / static_cast<float>(1u << 24);
}

// Greys and browns with a little moss: darker and far duller than any pick-up.
constexpr std::array<glm::u8vec4, 4> Tints {{
    {118, 112, 102, 255},
    {96, 92, 80, 255},
    {92, 100, 80, 255},
    {128, 120, 106, 255},
}};

// The stone mesh rises this far above the ground at unit size (as far again is sunk into it).
constexpr float StoneMeshHeight = 0.4f;
constexpr float MinSize = 0.35f;
constexpr float MaxSize = 0.6f;
static_assert(StoneMeshHeight * MaxSize <= GroundProps::MaxHeight, "the largest stone stays low");

} // namespace

std::optional<Engine::Particle> GroundProps::PropOf(glm::ivec2 cell)
{
    if (Unit(cell, 1u) >= Chance)
        return std::nullopt;
    Engine::Particle stone;
    // Kept off the cell's border so neighbouring stones never touch.
    const glm::vec2 inCell {0.15f + 0.7f * Unit(cell, 2u), 0.15f + 0.7f * Unit(cell, 3u)};
    const glm::vec2 at = (glm::vec2(cell) + inCell) * CellSize;
    stone.Position = {at.x, 0.0f, at.y};
    stone.RotationDegrees = {0.0f, 360.0f * Unit(cell, 4u), 0.0f};
    // Wide and flat: a stone a unit across is still only a hand high.
    const float size = MinSize + (MaxSize - MinSize) * Unit(cell, 5u);
    stone.Size = {1.8f * size, size, 1.8f * size};
    stone.Color = Tints[Hash(cell, 6u) % Tints.size()];
    return stone;
}

Engine::MeshData GroundProps::StoneMesh()
{
    const Engine::MeshData round = Engine::MeshBuilder::Sphere(0.5f, 9, 5);
    const glm::vec4 white {1.0f};
    auto place = [](glm::vec3 at, glm::vec3 size, float yawDegrees) {
        return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(yawDegrees), {0, 1, 0}), size);
    };
    const std::array<Engine::MeshPart, 3> parts {{
        {&round, place({0.0f, 0.0f, 0.0f}, {1.0f, StoneMeshHeight * 2.0f, 0.75f}, 20.0f), white},
        {&round, place({0.55f, 0.0f, 0.35f}, {0.4f, 0.3f, 0.35f}, 60.0f), white},
        {&round, place({-0.5f, 0.0f, -0.4f}, {0.3f, 0.22f, 0.28f}, -30.0f), white},
    }};
    return Engine::MeshBuilder::Compose(parts);
}

void GroundProps::Awake()
{
    _props.reserve(Capacity);
}

void GroundProps::Show(glm::vec3 focus)
{
    // A camera without a sane pose for a frame (not finite, or beyond any field a run reaches)
    // leaves the stones as they are: its cell would not even be a number.
    constexpr float Farthest = 1.0e8f;
    if (!(std::abs(focus.x) < Farthest && std::abs(focus.z) < Farthest))
        return;
    _props.clear();
    const glm::ivec2 centre {static_cast<int>(std::floor(focus.x / CellSize)), static_cast<int>(std::floor(focus.z / CellSize))};
    for (int z = -Reach; z <= Reach; ++z)
        for (int x = -Reach; x <= Reach; ++x)
            if (const auto stone = PropOf(centre + glm::ivec2(x, z)))
                _props.push_back(*stone);
    if (Renderer)
        Renderer->SetParticles(_props);
}

void GroundProps::LateUpdate()
{
    const auto* graphics = GetRuntime().GetService<Engine::Graphics>();
    const Engine::SceneCamera* camera = graphics ? graphics->MainCamera() : nullptr;
    if (!camera)
        return;
    const Engine::Camera lens = camera->Lens();
    const glm::vec3 forward = Engine::CameraForward(lens);
    // Where the view's middle meets the ground; a camera looking level sees round its feet.
    const float down = -forward.y;
    const float along = down > 0.05f ? lens.Position.y / down : 0.0f;
    Show(lens.Position + forward * along);
}

} // namespace Zelvorin::Vostremar
