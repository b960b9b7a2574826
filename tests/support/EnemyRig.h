#pragma once

#include "engine/scene/Math.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "support/RunRig.h"

namespace EnemyTests {

using Engine::Ecs::Entity;
using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

constexpr double Frame = VostremarTest::FrameSeconds;

// The run rig with enemies: entities with the record, speed and health an enemy's providers
// give it, but no scene object, as the behaviour tests use them.
struct EnemyRig : VostremarTest::RunRig {
    // An enemy facing `yawDegrees`.
    Entity AddEnemy(const glm::vec3& position, float yawDegrees = 0.0f)
    {
        const Entity enemy = World().NewEntity();
        World().GetPool<EcsTransform>().Replace(enemy, EcsTransform {position, Engine::Math::Yaw(yawDegrees)});
        Vostremar::Enemy record;
        record.AttackDamageRange = {5.0f, 13.0f};
        record.AttackCooldown = {0.0f, 0.85f};
        record.AttackDistance = 1.25f;
        record.AttackImpulse = 6.0f;
        record.AttackAngle = 120.0f;
        record.RewardExperience = 10;
        World().GetPool<Vostremar::Enemy>().Replace(enemy, record);
        World().GetPool<Speed>().Replace(enemy, Speed {0.0f, 3.5f, 360.0f});
        World().GetPool<Health>().Replace(enemy, Health {100.0f, 100.0f});
        return enemy;
    }
};

} // namespace EnemyTests
