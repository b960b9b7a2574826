/*
 * Gives the enemy tests a complete small game: a runtime with session and profile, the global game
 * world and a list of systems chosen by the test. Start has to come before Step, which advances
 * the scene first and then runs that list once. Entities are built directly in the component
 * pools, and the destructor takes the world down again, so one rig at a time may exist.
 */
#pragma once

#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "engine/scene/Math.h"
#include "support/FrameStep.h"

#include <memory>

namespace EnemyTests {

using Engine::Ecs::Entity;
using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

constexpr double Frame = VostremarTest::FrameSeconds;

// A run with its record and profile (kept in memory), a fresh game world and the systems under
// test in one list; frames are driven by hand: the runtime's frame, then the list.
struct EnemyRig {
    Engine::Runtime Runtime;
    // Session and Profile point to components owned by the scene, so they are valid no longer than
    // Runtime.
    GameSession* Session = nullptr;
    GameData* Profile = nullptr;
    // Null until Start; tests that drive Runtime alone can leave it so.
    std::unique_ptr<Engine::Ecs::Systems> Systems;

    EnemyRig()
    {
        Engine::SceneObject& managers = Runtime.GetScene().CreateObject("Managers");
        Profile = &managers.AddComponent<GameData>();
        Session = &managers.AddComponent<GameSession>();
        // Birth comes after both components are attached, so they come to life together.
        Runtime.GetScene().Birth(managers);
    }
    ~EnemyRig()
    {
        // The systems were built over the game world, so they go before it. Runtime, being a
        // member, outlives both.
        Systems.reset();
        EcsWorlds::Destroy();
    }
    // Adds the systems in the order of the type arguments, which is also the order they are added
    // in for running. An empty list is allowed.
    template <class... S>
    void Start()
    {
        Systems = std::make_unique<Engine::Ecs::Systems>(EcsWorlds::Game());
        (Systems->Add<S>(), ...);
        EcsInjector::InjectData(*Systems).Init();
    }
    void Step(double seconds = Frame)
    {
        Runtime.Frame(seconds);
        Systems->Run();
    }
    void StepFor(double seconds, double frame = Frame)
    {
        // The small margin absorbs rounding in the sum: 0.9 seconds in steps of 0.1 gives nine
        // steps and not ten. A remainder costs a whole step, so 0.25 would give three.
        for (double t = 0.0; t < seconds - 1e-9; t += frame)
            Step(frame);
    }
    [[nodiscard]] Engine::Ecs::World& World() const { return EcsWorlds::Game(); }
    // Returns a reference into the pool, so tests can also change components through it. The
    // entity must have a T.
    template <class T>
    T& Get(Entity entity) const
    {
        return World().GetPool<T>().Get(entity);
    }
    template <class T>
    [[nodiscard]] bool Has(Entity entity) const
    {
        return World().GetPool<T>().Has(entity);
    }
    Entity AddPlayer(const glm::vec3& position, float health = 100.0f)
    {
        const Entity player = World().NewEntity();
        World().GetPool<EcsTransform>().Replace(player, EcsTransform {position});
        World().GetPool<Player>().Replace(player, {});
        World().GetPool<Health>().Replace(player, Health {health, health});
        return player;
    }
    // An enemy entity without a scene object, as the behaviour tests use them: facing `yaw`.
    Entity AddEnemy(const glm::vec3& position, float yawDegrees = 0.0f)
    {
        const Entity enemy = World().NewEntity();
        World().GetPool<EcsTransform>().Replace(enemy, EcsTransform {position, Engine::Math::Yaw(yawDegrees)});
        // The same numbers a template without authored values produces. The kind, such as Zombie
        // or Spider, is left for the caller to add.
        Vostremar::Enemy record;
        record.AttackDamageRange = {5.0f, 13.0f};
        record.AttackCooldown = {0.0f, 0.85f};
        record.AttackDistance = 1.25f;
        record.AttackImpulse = 6.0f;
        record.AttackAngle = 120.0f;
        record.RewardExperience = 10;
        World().GetPool<Vostremar::Enemy>().Replace(enemy, record);
        // Current speed, target speed and degrees of turning per second.
        World().GetPool<Speed>().Replace(enemy, Speed {0.0f, 3.5f, 360.0f});
        World().GetPool<Health>().Replace(enemy, Health {100.0f, 100.0f});
        return enemy;
    }
};

} // namespace EnemyTests
