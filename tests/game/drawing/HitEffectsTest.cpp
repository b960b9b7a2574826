// Hit weight: the pools, and the feedback of the game as the binary assembles it.
#include "game/drawing/HitEffects.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/CameraShaker.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/drawing/EffectPool.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

TEST(EffectPool, AFullPoolReusesItsSlotsInTurnAndNeverGrows)
{
    EffectPool<int> pool(3);
    for (int i = 1; i <= 3; ++i)
        pool.Add(i);
    pool.Add(4); // replaces the first slot
    pool.Add(5); // then the second
    std::vector<int> items(pool.Items().begin(), pool.Items().end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int> {3, 4, 5}));
    pool.RemoveIf([](int item) { return item % 2 == 1; });
    ASSERT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.Items()[0], 4);
    for (int i = 0; i < 10; ++i)
        pool.Add(10 + i);
    EXPECT_EQ(pool.Count(), pool.Capacity());
    EffectPool<int> none(0);
    none.Add(1);
    EXPECT_EQ(none.Count(), 0u);
}

// The game scene with nobody around yet: the first wave has not come.
struct EffectsRig {
    GameFixture Game {GameStart {.Scene = 1}};
    HitEffects* Effects = Game.Find<HitEffects>();
    GameplaySettings& Settings = Game.Find<GameData>()->Gameplay;

    EffectsRig() { Game.Step(10); }

    // A fresh projectile hit on an enemy standing at `at`, as ProjectileSystem leaves it.
    void Hit(glm::vec3 at, float damage)
    {
        auto& world = GameFixture::World();
        const Engine::Ecs::Entity enemy = world.NewEntity();
        world.GetPool<Zelvorin::EcsTransform>().Replace(enemy, {at, glm::quat(1, 0, 0, 0), glm::vec3(1.0f)});
        world.GetPool<Enemy>().Replace(enemy, {});
        Damaged damaged;
        damaged.AnimationTime = damaged.AnimationDuration = 0.3f;
        damaged.Amount = damage;
        world.GetPool<Damaged>().Replace(enemy, damaged);
    }
    [[nodiscard]] unsigned DrawCalls() { return Game.Game().Graphics().GetRenderer().LastFrame().DrawCalls; }
};

TEST(HitEffects, EachEffectOfAShotAndAHitAppearsExactlyWhenItsSettingIsOn)
{
    struct Case {
        const char* Name;
        bool Flash, Sparks, Numbers;
    };
    const Case cases[] = {
        {"all on", true, true, true},
        {"flash only", true, false, false},
        {"sparks only", false, true, false},
        {"numbers only", false, false, true},
        {"all off", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EffectsRig rig;
        ASSERT_NE(rig.Effects, nullptr);
        rig.Settings.MuzzleFlash = c.Flash;
        rig.Settings.HitSparks = c.Sparks;
        rig.Settings.DamageNumbers = c.Numbers;
        const int shots = rig.Game.Find<GameSession>()->Shots;
        rig.Game.Input().MoveMouse({1000.0f, 360.0f});
        rig.Game.Input().PressMouse(Engine::MouseButton::Left);
        rig.Hit({3.0f, 0.0f, 4.0f}, 23.4f);
        rig.Game.Step();
        ASSERT_GT(rig.Game.Find<GameSession>()->Shots, shots) << "the weapon fired";
        EXPECT_EQ(rig.Effects->FlashPool().Count() > 0, c.Flash);
        EXPECT_EQ(rig.Effects->SparkPool().Count(), c.Sparks ? std::size_t(HitEffects::SparksPerHit) : 0u);
        ASSERT_EQ(rig.Effects->NumberPool().Count(), c.Numbers ? 1u : 0u);
        if (c.Numbers)
            EXPECT_EQ(rig.Effects->NumberPool().Items()[0].Value, 23);
        rig.Game.Input().ReleaseMouse(Engine::MouseButton::Left);
        rig.Game.Step(2);
        EXPECT_EQ(rig.Effects->NumberPool().Count(), c.Numbers ? 1u : 0u) << "a hit is shown once";
        rig.Game.StepSeconds(1.0);
        EXPECT_EQ(rig.Effects->FlashPool().Count() + rig.Effects->SparkPool().Count() + rig.Effects->NumberPool().Count(), 0u)
            << "every effect is over within a second";
    }
}

TEST(HitEffects, AStrikeOnTheCharacterShakesTheCameraOnlyWithScreenShakeOn)
{
    for (const bool shake : {true, false}) {
        SCOPED_TRACE(shake);
        EffectsRig rig;
        rig.Settings.ScreenShake = shake;
        auto* shaker = rig.Game.Find<CameraShaker>();
        ASSERT_NE(shaker, nullptr);
        rig.Game.StepSeconds(3.0); // any earlier shake has died down
        ASSERT_EQ(shaker->TargetStrength(), 0.0f);
        rig.Game.OfPlayer<Health>().Current -= 40.0f; // not a strike: no shake
        rig.Game.Step();
        EXPECT_EQ(shaker->TargetStrength(), 0.0f);
        Damaged strike; // what an enemy's strike leaves on the character
        strike.AnimationTime = strike.AnimationDuration = 0.2f;
        GameFixture::World().GetPool<Damaged>().Replace(*rig.Game.Player(), strike);
        rig.Game.Step();
        EXPECT_EQ(shaker->TargetStrength() > 0.0f, shake);
    }
}

TEST(HitEffects, ANumberIsDrawnDigitByDigitLeftToRight)
{
    EffectsRig rig;
    rig.Hit({0.0f, 0.0f, 6.0f}, 407.2f);
    rig.Game.Step();
    const auto& digits = rig.Effects->Digits;
    const auto particlesOf = [&](int digit) { return rig.Game.Game().Graphics().GetRenderer().World().ParticlesOf(digits[static_cast<std::size_t>(digit)]->Handle()); };
    ASSERT_EQ(particlesOf(4).size(), 1u);
    ASSERT_EQ(particlesOf(0).size(), 1u);
    ASSERT_EQ(particlesOf(7).size(), 1u);
    for (int other : {1, 2, 3, 5, 6, 8, 9})
        EXPECT_TRUE(particlesOf(other).empty()) << other;
    EXPECT_LT(particlesOf(4)[0].Position.x, particlesOf(0)[0].Position.x);
    EXPECT_LT(particlesOf(0)[0].Position.x, particlesOf(7)[0].Position.x);
    EXPECT_NEAR((particlesOf(4)[0].Position.x + particlesOf(7)[0].Position.x) / 2.0f, particlesOf(0)[0].Position.x, 1e-4f)
        << "centred on the hit";
}

TEST(HitEffects, TenThousandNumbersCostNoMoreDrawCallsThanTen)
{
    EffectsRig rig;
    for (int i = 0; i < 10; ++i)
        rig.Effects->AddNumber({static_cast<float>(i), 2.0f, 5.0f}, 1234.0f + static_cast<float>(i));
    rig.Game.Step();
    const unsigned few = rig.DrawCalls();
    for (int i = 0; i < 10000; ++i)
        rig.Effects->AddNumber({static_cast<float>(i % 100), 2.0f, static_cast<float>(i / 100)}, 1234.0f + static_cast<float>(i));
    ASSERT_EQ(rig.Effects->NumberPool().Count(), HitEffects::MaxNumbers);
    rig.Game.Step();
    EXPECT_EQ(rig.DrawCalls(), few);
    std::size_t drawnDigits = 0;
    for (const auto* renderer : rig.Effects->Digits)
        drawnDigits += rig.Game.Game().Graphics().GetRenderer().World().ParticleCount(renderer->Handle());
    EXPECT_GE(drawnDigits, 4u * HitEffects::MaxNumbers) << "every number is drawn, four digits each";
}

} // namespace
