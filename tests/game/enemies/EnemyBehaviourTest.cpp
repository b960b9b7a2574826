/*
 * Runs the zombie, spider and snork systems frame by frame on small hand-built worlds and compares
 * poses, health and cooldowns with worked numbers. A test builds a rig, starts one system, places
 * a player and an enemy, then steps time and reads the components back. The world is reached
 * through a global, so a rig has to go out of scope before the next one is built; that is why some
 * cases sit in their own braces.
 */
#include "engine/scene/Math.h"
#include "engine/scene/Random.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemyBehaviourSystems.h"
#include "support/EnemyRig.h"

#include <gtest/gtest.h>

namespace {

using namespace EnemyTests;

// A zombie at the origin facing +z (towards the player unless said otherwise).
struct ZombieRig : EnemyRig {
    Entity Zombie = Engine::Ecs::NullEntity;
    Entity Player = Engine::Ecs::NullEntity;

    ZombieRig(const glm::vec3& player, float yaw = 0.0f)
    {
        // The system list has to exist before the first Step; the entities may follow, since the
        // system finds them when it runs.
        Start<UpdateZombieSystem>();
        Player = AddPlayer(player);
        Zombie = AddEnemy(glm::vec3(0.0f), yaw);
        // Qualified because the field Zombie hides the component type of the same name inside this
        // struct.
        World().GetPool<Vostremar::Zombie>().Replace(Zombie, {});
    }
    float PlayerHealth() { return Get<Health>(Player).Current; }
};

TEST(EnemyAttack, ReachIsTheSquaredDistanceAgainstAttackDistance)
{
    struct Case {
        float Distance;
        bool Strikes;
    };
    // AttackDistance 1.25 compared with the squared distance: reach is sqrt(1.25) = 1.118.
    const Case cases[] = {{0.5f, true}, {1.10f, true}, {1.13f, false}, {1.25f, false}};
    // A new rig per distance gives full health and an unused cooldown. 1.10 squared is 1.21 and
    // strikes; 1.13 squared is 1.277 and does not.
    for (const Case& c : cases) {
        ZombieRig rig({0.0f, 0.0f, c.Distance});
        rig.Step();
        EXPECT_EQ(rig.PlayerHealth() < 100.0f, c.Strikes) << "distance " << c.Distance;
    }
}

TEST(EnemyAttack, DefaultZombieBitesEveryCooldownAndPushesAway)
{
    ZombieRig rig({0.0f, 0.0f, 1.0f});
    rig.Step();
    // The damage is drawn from a range, so the loss can only be bounded by its ends, 5 and 13.
    const float first = 100.0f - rig.PlayerHealth();
    EXPECT_GE(first, 5.0f);
    EXPECT_LE(first, 13.0f);
    const Damaged damaged = rig.Get<Damaged>(rig.Player);
    EXPECT_FALSE(damaged.Started);
    EXPECT_FLOAT_EQ(damaged.AnimationTime, 0.3f);
    EXPECT_FLOAT_EQ(damaged.AnimationDuration, 0.3f);
    EXPECT_FLOAT_EQ(damaged.Impulse, 6.0f);
    // Direction is a rotation; its forward vector gives the push. The player stands at +z of the
    // zombie, so the push must point to +z.
    const glm::vec3 push = Engine::Math::Forward(damaged.Direction);
    EXPECT_NEAR(push.z, 1.0f, 1e-5f) << "away from the zombie";

    // The strike of the first Step is already counted. Even three bites of 13 leave 61 health, so
    // the player stays above zero throughout.
    int strikes = 1;
    float health = rig.PlayerHealth();
    for (int frame = 0; frame < 60 * 2; ++frame) { // two more seconds: bites at 0.85 and 1.7
        rig.Step();
        if (rig.PlayerHealth() < health)
            ++strikes;
        health = rig.PlayerHealth();
    }
    EXPECT_EQ(strikes, 3);
}

TEST(EnemyAttack, OnlyFromTheFrontAndFrozenWhilePaused)
{
    {
        // At distance 1 the player is within the reach of 1.118, so the angle alone can prevent
        // the bite.
        ZombieRig behind({0.0f, 0.0f, -1.0f}); // the zombie faces away from the player
        behind.Step();
        EXPECT_FLOAT_EQ(behind.PlayerHealth(), 100.0f) << "outside the 120 degree cone";
    }

    // Facing +x with the player far off at +z, a running zombie would both walk and finish its 90
    // degree turn within a second.
    ZombieRig paused({0.0f, 0.0f, 5.0f}, 90.0f);
    paused.Runtime.GetTime().SetTimeScale(0.0f);
    paused.StepFor(1.0);
    const EcsTransform pose = paused.Get<EcsTransform>(paused.Zombie);
    EXPECT_EQ(pose.Position, glm::vec3(0.0f));
    EXPECT_NEAR(Engine::Math::EulerAngles(pose.Rotation).y, 90.0f, 1e-3f) << "no turning at time scale 0";
}

TEST(UpdateZombieSystem, WalksTheWayItFacedAndHoldsNextToThePlayer)
{
    {
        ZombieRig rig({10.0f, 0.0f, 0.0f}); // the player is to the right; the zombie faces +z
        // One frame at 360 degrees per second turns 6 degrees. Had the turn come before the move,
        // x would be about 0.006 instead of 0.
        rig.Step();
        const EcsTransform pose = rig.Get<EcsTransform>(rig.Zombie);
        EXPECT_NEAR(pose.Position.z, 3.5f / 60.0f, 1e-5f) << "moves along its facing from before the turn";
        EXPECT_NEAR(pose.Position.x, 0.0f, 1e-5f);
        EXPECT_NEAR(Engine::Math::EulerAngles(pose.Rotation).y, 6.0f, 1e-3f) << "turns 360 degrees per second";
    }

    ZombieRig close({0.0f, 0.0f, 0.9f});
    // Thirty frames of walking would cover 1.75 units, so an unchanged position shows that it
    // held.
    close.StepFor(0.5);
    EXPECT_EQ(close.Get<EcsTransform>(close.Zombie).Position, glm::vec3(0.0f)) << "within 1 unit it holds its ground";
}

TEST(UpdateSpiderSystem, DashesForItsDurationThenRestsWithoutTurning)
{
    EnemyRig rig;
    rig.Start<UpdateSpiderSystem>();
    const Entity player = rig.AddPlayer({0.0f, 0.0f, 20.0f});
    const Entity spider = rig.AddEnemy(glm::vec3(0.0f));
    // Starts without a cooldown, dashes for one second and then rests for two.
    rig.World().GetPool<Spider>().Replace(spider, Spider {0.0f, 2.0f, 0.0f, 1.0f});
    auto position = [&] { return rig.Get<EcsTransform>(spider).Position; };
    auto yaw = [&] { return Engine::Math::EulerAngles(rig.Get<EcsTransform>(spider).Rotation).y; };

    rig.Step(0.1);
    EXPECT_GT(glm::length(position()), 0.3f) << "a cooldown of 0 dashes from the first frame";
    // Nine more steps complete the one second dash: 10 steps of 0.35 units make 3.5.
    rig.StepFor(0.9, 0.1);
    const glm::vec3 dashEnd = position();
    EXPECT_NEAR(glm::length(dashEnd), 3.5f, 0.01f) << "one second at 3.5 units per second";
    EXPECT_FLOAT_EQ(rig.Get<Spider>(spider).MovementCooldown, 2.0f);

    // Puts the player square to the spider's right, so that turning during the rest would show in
    // the yaw.
    rig.Get<EcsTransform>(player).Position = {20.0f, 0.0f, dashEnd.z};
    const float restingYaw = yaw();
    rig.StepFor(1.9, 0.1);
    EXPECT_EQ(position(), dashEnd) << "resting";
    EXPECT_FLOAT_EQ(yaw(), restingYaw) << "no turning while resting";
    // Brings the rest to 2.1 seconds, past its end at 2.
    rig.StepFor(0.2, 0.1);
    EXPECT_GT(glm::distance(position(), dashEnd), 0.1f) << "dashes again after two seconds";
    EXPECT_GT(yaw(), restingYaw + 1.0f) << "turning towards the player as it goes";
}

TEST(UpdateSnorkSystem, LeapsAlongItsNewFacingAndPushesWithSix)
{
    EnemyRig rig;
    rig.Start<UpdateSnorkSystem>();
    const Entity player = rig.AddPlayer({10.0f, 0.0f, 0.0f});
    Engine::SceneObject& object = rig.Runtime.GetScene().CreateObject("Snork");
    auto& body = object.AddComponent<Engine::Rigidbody>();
    rig.Runtime.GetScene().Birth(object);
    const Entity snork = rig.AddEnemy(glm::vec3(0.0f));
    rig.World().GetPool<Snork>().Replace(snork, Snork {0.0f, 1.5f, 8.0f});
    // The snork's entity reaches its body through this reference; the pose in EcsTransform is
    // separate from it.
    rig.World().GetPool<RigidbodyRef>().Replace(snork, RigidbodyRef {{object.Handle(), &body}});
    // Differs from the 6 expected below, so the two cannot be confused.
    rig.Get<Vostremar::Enemy>(snork).AttackImpulse = 20.0f;

    rig.Step(0.1); // turns 36 of the 90 degrees, then leaps
    const glm::vec3 velocity = body.Velocity();
    const float expected = glm::radians(36.0f);
    // Yaw is measured from +z, so the sine goes to x and the cosine to z: about 4.70 and 6.47 for
    // a leap of 8.
    EXPECT_NEAR(velocity.x, 8.0f * std::sin(expected), 1e-3f);
    EXPECT_NEAR(velocity.z, 8.0f * std::cos(expected), 1e-3f);
    EXPECT_EQ(rig.Get<EcsTransform>(snork).Position, glm::vec3(0.0f)) << "only the body moves a snork";
    EXPECT_FLOAT_EQ(rig.Get<Snork>(snork).MovementCooldown, 1.5f);

    // The player is now 0.71 units away and straight ahead at 45 degrees, in biting reach but too
    // close for a leap.
    rig.Get<EcsTransform>(player).Position = {0.5f, 0.0f, 0.5f};
    rig.Get<EcsTransform>(snork).Rotation = Engine::Math::Yaw(45.0f);
    // Two seconds outlast the 1.5 second cooldown, so a leap would have set it back above zero.
    rig.StepFor(2.0, 0.1);
    EXPECT_FLOAT_EQ(rig.Get<Snork>(snork).MovementCooldown, 0.0f) << "no leap with the player within 1 unit";
    EXPECT_FLOAT_EQ(rig.Get<Damaged>(player).Impulse, 6.0f) << "a snork's authored impulse has no effect";
}

} // namespace
