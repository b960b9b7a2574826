// Every model is one Compose of a few coloured primitives, so each kind is one mesh and its
// renderer one draw call. Colours are picked to read against the olive ground from above:
// warm gold coins, red pick-ups with a white or silver accent (the magnet's second pole blue,
// so it never reads as the red dynamite), a white clock face.
#include "game/drawing/ItemLooks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace Zelvorin::Vostremar::ItemLooks {

using Engine::MeshData;
using Engine::MeshPart;
namespace Build = Engine::MeshBuilder;

namespace {

constexpr glm::vec4 Gold {1.0f, 0.78f, 0.18f, 1.0f};
constexpr glm::vec4 PaleGold {1.0f, 0.9f, 0.45f, 1.0f};
constexpr glm::vec4 White {1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Red {0.86f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 Silver {0.82f, 0.84f, 0.88f, 1.0f};
constexpr glm::vec4 Dark {0.1f, 0.1f, 0.12f, 1.0f};
constexpr glm::vec4 Spark {1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 Blue {0.15f, 0.35f, 0.85f, 1.0f};
constexpr glm::vec4 Olive {0.36f, 0.4f, 0.2f, 1.0f};
constexpr glm::vec4 Yellow {0.95f, 0.8f, 0.1f, 1.0f};

glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

glm::mat4 At(glm::vec3 position, float degrees, glm::vec3 axis)
{
    return glm::rotate(At(position), glm::radians(degrees), axis);
}

constexpr glm::vec3 X {1.0f, 0.0f, 0.0f};
constexpr glm::vec3 Y {0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Z {0.0f, 0.0f, 1.0f};

// Keeps the primitives alive until the parts that point at them are composed.
struct Model {
    std::vector<MeshData> Meshes;
    std::vector<std::pair<glm::mat4, glm::vec4>> Places;

    void Add(MeshData mesh, glm::mat4 transform, glm::vec4 color)
    {
        Meshes.push_back(std::move(mesh));
        Places.emplace_back(transform, color);
    }

    [[nodiscard]] MeshData Compose() const
    {
        std::vector<MeshPart> parts;
        for (std::size_t i = 0; i < Meshes.size(); ++i)
            parts.push_back({&Meshes[i], Places[i].first, Places[i].second});
        return Build::Compose(parts);
    }
};

} // namespace

// The coin must never pass for a gem in its yellow phase: a wide, flat disc of deep orange
// gold inside a dark bronze rim, and a white four-pointed glint on each face that flashes as
// the coin turns.
MeshData Coin()
{
    constexpr glm::vec4 DeepGold {1.0f, 0.62f, 0.08f, 1.0f};
    constexpr glm::vec4 Bronze {0.42f, 0.25f, 0.05f, 1.0f};
    Model model;
    model.Add(Build::Cylinder(1.55f, 0.2f, 32), At({0, 0, 0}, 90.0f, X), Bronze);
    model.Add(Build::Cylinder(1.35f, 0.26f, 32), At({0, 0, 0}, 90.0f, X), DeepGold);
    model.Add(Build::Cylinder(0.9f, 0.3f, 32), At({0, 0, 0}, 90.0f, X), PaleGold);
    for (const float face : {0.17f, -0.17f}) {
        model.Add(Build::Box({0.9f, 0.12f, 0.02f}), At({-0.45f, 0.45f, face}), White);
        model.Add(Build::Box({0.12f, 0.9f, 0.02f}), At({-0.45f, 0.45f, face}), White);
    }
    return model.Compose();
}

MeshData Gem()
{
    Model model;
    model.Add(Build::Cone(0.6f, 0.55f, 6), At({0, 0, 0}), White);
    model.Add(Build::Cone(0.6f, 1.0f, 6), At({0, 0, 0}, 180.0f, X), White);
    return model.Compose();
}

MeshData MedKit()
{
    Model model;
    model.Add(Build::Box({2.4f, 1.5f, 1.6f}), At({0, 0, 0}), White);
    model.Add(Build::Box({1.4f, 0.06f, 0.42f}), At({0, 0.76f, 0}), Red);
    model.Add(Build::Box({0.42f, 0.06f, 1.2f}), At({0, 0.76f, 0}), Red);
    model.Add(Build::Box({1.3f, 0.4f, 1.66f}), At({0, 0, 0}), Red);
    model.Add(Build::Box({0.4f, 1.2f, 1.66f}), At({0, 0, 0}), Red);
    model.Add(Build::Box({0.8f, 0.2f, 0.3f}), At({0, 0.85f, 0}), Dark);
    return model.Compose();
}

MeshData Magnet()
{
    Model model;
    model.Add(Build::Box({0.6f, 0.5f, 1.7f}), At({-0.75f, 0, 0.15f}), Red);
    model.Add(Build::Box({0.6f, 0.5f, 1.7f}), At({0.75f, 0, 0.15f}), Blue);
    model.Add(Build::Cylinder(1.05f, 0.5f, 24), At({0, 0, -0.7f}), Red);
    model.Add(Build::Cylinder(0.45f, 0.52f, 24), At({0, 0, -0.7f}), Dark);
    model.Add(Build::Box({0.62f, 0.52f, 0.5f}), At({-0.75f, 0, 1.25f}), Silver);
    model.Add(Build::Box({0.62f, 0.52f, 0.5f}), At({0.75f, 0, 1.25f}), Silver);
    return model.Compose();
}

MeshData Dynamite()
{
    Model model;
    for (const float z : {-0.5f, 0.0f, 0.5f})
        model.Add(Build::Cylinder(0.26f, 2.4f, 16), At({0, z == 0.0f ? 0.35f : 0.0f, z}, 90.0f, Z), Red);
    for (const float x : {-0.6f, 0.6f})
        model.Add(Build::Box({0.2f, 0.6f, 1.5f}), At({x, 0.1f, 0}), Dark);
    model.Add(Build::Cylinder(0.05f, 0.7f, 8), At({1.35f, 0.55f, 0}, -50.0f, Z), Dark);
    model.Add(Build::Sphere(0.16f, 10, 6), At({1.65f, 0.8f, 0}), Spark);
    return model.Compose();
}

MeshData Clock()
{
    Model model;
    model.Add(Build::Cylinder(1.2f, 0.5f, 32), At({0, 0, 0}), Blue);
    model.Add(Build::Cylinder(1.0f, 0.54f, 32), At({0, 0.01f, 0}), White);
    model.Add(Build::Box({0.12f, 0.08f, 0.75f}), At({0, 0.3f, 0.3f}), Dark);
    model.Add(Build::Box({0.5f, 0.08f, 0.12f}), At({0.22f, 0.3f, 0}), Dark);
    model.Add(Build::Sphere(0.42f, 16, 8), At({-0.8f, 0.1f, -0.9f}), Silver);
    model.Add(Build::Sphere(0.42f, 16, 8), At({0.8f, 0.1f, -0.9f}), Silver);
    model.Add(Build::Box({0.25f, 0.3f, 0.3f}), At({0, 0, 1.25f}), Dark);
    return model.Compose();
}

MeshData AmmoBox()
{
    Model model;
    model.Add(Build::Box({2.2f, 1.2f, 1.4f}), At({0, 0, 0}), Olive);
    model.Add(Build::Box({2.24f, 0.3f, 1.44f}), At({0, 0.2f, 0}), Yellow);
    model.Add(Build::Box({0.8f, 0.15f, 0.25f}), At({0, 0.66f, 0}), Dark);
    return model.Compose();
}

Engine::EffectDesc ExplosionEffect(glm::vec3 position, float range)
{
    Engine::EffectDesc effect;
    effect.Kind = Engine::EffectKind::ExplosionBurst;
    effect.Position = position;
    effect.Color = {1.0f, 0.5f, 0.12f, 1.0f};
    effect.Scale = glm::clamp(range / 4.0f, 0.4f, 3.0f);
    effect.DurationSeconds = 0.8f;
    return effect;
}

Engine::EffectDesc LevelUpEffect(glm::vec3 position)
{
    Engine::EffectDesc effect;
    effect.Kind = Engine::EffectKind::LevelUpRing;
    effect.Position = position;
    effect.Color = {0.35f, 0.9f, 1.0f, 1.0f};
    effect.Scale = 1.6f;
    effect.DurationSeconds = 1.2f;
    return effect;
}

} // namespace Zelvorin::Vostremar::ItemLooks
