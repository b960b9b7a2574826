#pragma once

// The stress scenario, in one place for the stress run of the binary, its tests and the
// physics benchmark: what is on the field, the horde's mix of kinds, and where things start.

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {
class Random;
class Runtime;
} // namespace Engine

namespace Zelvorin::Vostremar {
class EnemyCatalogue;
}

namespace Vostremar::App {

// What a stress run keeps on the field.
struct StressSettings {
    int Enemies = 500;
    int Projectiles = 500; // kept in flight, the player's own shots included
    int Gems = 10'000;     // on the ground, out of the player's reach
};

// The horde's kinds as the waves mix them: ten enemies, five zombies, two spiders, two brutes
// and a snork, taken in this order over and over.
inline constexpr std::array<std::string_view, 10> StressMix{"Zombie", "Zombie", "Spider", "ZombieBrute", "Zombie",
                                                            "Snork",  "Zombie", "Spider", "ZombieBrute", "Zombie"};
// Enemies start on a ring this far from the player; gems lie on a ring further out.
inline constexpr float StressCrowdRingMin = 6.0f;
inline constexpr float StressCrowdRingMax = 30.0f;
inline constexpr float StressGemRingMin = 45.0f;
inline constexpr float StressGemRingMax = 90.0f;

// Marks the gems the director lays out, as against those that kills drop.
struct StressFieldGem {};

// A point on a ring around centre (x and z on the plane), drawn from random.
[[nodiscard]] glm::vec2 StressRingPoint(Engine::Random& random, glm::vec2 centre, float minimum, float maximum);

// One enemy of the horde as a plain body, for benchmarks of the physics alone.
struct StressBody {
    glm::vec2 Start{0.0f};
    float Radius = 0.4f;
    float Mass = 1.0f;
    float LinearDamping = 4.0f;
    float Speed = 3.5f; // walking speed, world units per second
};
// The first count enemies of the mix with their authored bodies and speeds, on the ring
// around the origin; the same seed gives the same horde.
[[nodiscard]] std::vector<StressBody> StressHorde(const Zelvorin::Vostremar::EnemyCatalogue& catalogue, int count,
                                                  std::uint64_t seed);

// Turns the game scene into a stress scene: the settings' live enemies crowding the player
// (killed ones replaced), projectiles flying out from the player, gems on the ground out of
// reach, the player kept alive and at its level with a fast weapon in hand (the bot fires it), no waves and no
// level items of their own; a field gem the player takes is laid out again. What kills drop (gems, coins) is made as in a run and cleared in the
// same frame, so the field stays what the settings ask for however long the run.
class StressScenario final : public Engine::Component {
public:
    StressSettings Settings;
    // The catalogue the horde's templates are made from; it outlives the scene.
    const Zelvorin::Vostremar::EnemyCatalogue* Enemies = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    void PrepareRun();
    void KeepEnemyCount();
    void KeepProjectileCount();
    void KeepPlayerAlive();
    void KeepGemCount();
    void AddFieldGems(int count, glm::vec2 centre);
    void ClearDrops();
    bool _prepared = false;
    std::size_t _next = 0;
    // The mix's templates, made once: making one per spawn would allocate every frame.
    std::vector<Engine::Template> _recipes;
};

// Adds the stress scenario's director to a loaded game scene; its horde is made from the
// catalogue, which must outlive the scene.
void AddStressScenario(Engine::Runtime& runtime, const StressSettings& settings,
                       const Zelvorin::Vostremar::EnemyCatalogue& enemies);

} // namespace Vostremar::App
