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
#include "game/drawing/DigitLooks.h"
#include "game/drawing/EffectPool.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

// Slots are taken over in a circle once the pool is full: 4 overwrites 1 and 5 overwrites 2, so 3
// is the oldest one left.
TEST(EffectPool, AFullPoolReusesItsSlotsInTurnAndNeverGrows)
{
    EffectPool<int> pool(3);
    for (int i = 1; i <= 3; ++i)
        pool.Add(i);
    pool.Add(4); // replaces the first slot
    pool.Add(5); // then the second
    // Sorted in a copy, because the order of the slots is not part of what the test demands.
    std::vector<int> items(pool.Items().begin(), pool.Items().end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int> {3, 4, 5}));
    // Removing 3 and 5 leaves the single 4. The ten additions that follow check that a pool which
    // has been thinned out fills up again and stops at its capacity.
    pool.RemoveIf([](int item) { return item % 2 == 1; });
    ASSERT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.Items()[0], 4);
    for (int i = 0; i < 10; ++i)
        pool.Add(10 + i);
    EXPECT_EQ(pool.Count(), pool.Capacity());
    // With no slots there is nothing to overwrite, so an addition to an empty-sized pool must
    // simply be dropped.
    EffectPool<int> none(0);
    none.Add(1);
    EXPECT_EQ(none.Count(), 0u);
}

// The game scene with nobody around yet: the first wave has not come.
struct EffectsRig {
    // Declared first because the two members below are looked up in it while the rig is built.
    GameFixture Game {GameStart {.Scene = 1}};
    HitEffects* Effects = Game.Find<HitEffects>();
    // A reference into the profile itself, so a test's change applies to the running game from the
    // next step on.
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
        // Time left equal to the full duration marks the hit as new. The component stays on the
        // enemy for later frames, which is what lets a test check that one hit is not shown again.
        damaged.AnimationTime = damaged.AnimationDuration = 0.3f;
        damaged.Amount = damage;
        world.GetPool<Damaged>().Replace(enemy, damaged);
    }
    // Describes the last frame drawn, so a step has to be run after a change before this is read.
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
        // A new game for each case, so that neither effects still alive nor settings carry over
        // from the case before.
        EffectsRig rig;
        ASSERT_NE(rig.Effects, nullptr);
        rig.Settings.MuzzleFlash = c.Flash;
        rig.Settings.HitSparks = c.Sparks;
        rig.Settings.DamageNumbers = c.Numbers;
        // Remembered to prove that the weapon fired. Without that, an empty flash pool could mean
        // that no shot was made instead of a setting being off.
        const int shots = rig.Game.Find<GameSession>()->Shots;
        rig.Game.Input().MoveMouse({1000.0f, 360.0f});
        rig.Game.Input().PressMouse(Engine::MouseButton::Left);
        // The hit is placed by hand and does not depend on where the shot goes. Its 23.4 is
        // expected as the whole number 23 below.
        rig.Hit({3.0f, 0.0f, 4.0f}, 23.4f);
        rig.Game.Step();
        ASSERT_GT(rig.Game.Find<GameSession>()->Shots, shots) << "the weapon fired";
        EXPECT_EQ(rig.Effects->FlashPool().Count() > 0, c.Flash);
        EXPECT_EQ(rig.Effects->SparkPool().Count(), c.Sparks ? std::size_t(HitEffects::SparksPerHit) : 0u);
        ASSERT_EQ(rig.Effects->NumberPool().Count(), c.Numbers ? 1u : 0u);
        if (c.Numbers) {
            EXPECT_EQ(rig.Effects->NumberPool().Items()[0].Value, 23);
        }
        // Released so that no further shot adds a flash, which would keep the pools from running
        // empty in the second that follows.
        rig.Game.Input().ReleaseMouse(Engine::MouseButton::Left);
        // The hit's 0.3 seconds are not over after these frames, so a number added per frame
        // instead of per hit would raise the count.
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
        // Health is lowered without a Damaged component, which shows that the shake answers to the
        // component and not to the loss of health.
        rig.Game.OfPlayer<Health>().Current -= 40.0f; // not a strike: no shake
        rig.Game.Step();
        EXPECT_EQ(shaker->TargetStrength(), 0.0f);
        Damaged strike; // what an enemy's strike leaves on the character
        strike.AnimationTime = strike.AnimationDuration = 0.2f;
        GameFixture::World().GetPool<Damaged>().Replace(*rig.Game.Player(), strike);
        rig.Game.Step();
        // One comparison serves both rounds: the strength must be above zero with the setting on
        // and not above zero with it off.
        EXPECT_EQ(shaker->TargetStrength() > 0.0f, shake);
    }
}

// The lit segments of a number's digits: the particles a number is drawn with.
std::size_t SegmentsOf(int value)
{
    // A digit's segments are the set bits of its mask. The do-while form makes 0 count as one
    // digit; a plain while loop would give it no segments. The value must not be negative, since
    // the remainder picks the digit.
    std::size_t segments = 0;
    do {
        segments += static_cast<std::size_t>(std::popcount(DigitLooks::Segments(value % 10)));
        value /= 10;
    } while (value > 0);
    return segments;
}

TEST(HitEffects, ANumberIsDrawnDigitByDigitLeftToRight)
{
    EffectsRig rig;
    const glm::vec3 hit {0.0f, 0.0f, 6.0f};
    rig.Hit(hit, 407.2f);
    rig.Game.Step();
    // Read from the renderer and not from the pool, so this is what is really drawn for the
    // number.
    const auto segments = rig.Game.Game().Graphics().GetRenderer().World().ParticlesOf(rig.Effects->Numbers->Handle());
    // Also guarantees that there is a first segment, whose size is used below to work out the cell
    // width.
    ASSERT_EQ(segments.size(), SegmentsOf(407));
    ASSERT_EQ(rig.Effects->NumberPool().Count(), 1u);
    const float centre = rig.Effects->NumberPool().Items()[0].Position.x; // above the hit
    // Each digit has its cell, one cell width apart; a segment lies well inside its cell.
    const float cell = DigitLooks::CellWidth * segments[0].Size.x;
    // Distance from the centre in cell widths, rounded: a segment less than half a cell from a
    // digit's middle falls into that digit's cell. Three digits centred on the hit give -1, 0 and
    // 1.
    std::map<int, std::vector<float>> cells;
    for (const Engine::Particle& segment : segments)
        cells[static_cast<int>(std::lround((segment.Position.x - centre) / cell))].push_back(segment.Position.x);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[-1].size(), SegmentsOf(4)) << "4 on the left";
    EXPECT_EQ(cells[0].size(), SegmentsOf(0)) << "0 in the middle";
    EXPECT_EQ(cells[1].size(), SegmentsOf(7)) << "7 on the right";
    const float middle = std::accumulate(cells[0].begin(), cells[0].end(), 0.0f) / static_cast<float>(cells[0].size());
    EXPECT_NEAR(middle, centre, 1e-4f) << "centred on the hit (a 0 is symmetric)";
}

TEST(HitEffects, TenThousandNumbersCostNoMoreDrawCallsThanTen)
{
    EffectsRig rig;
    // Numbers are added directly, without enemies or hits, so nothing but the count of numbers
    // changes between the two measurements.
    for (int i = 0; i < 10; ++i)
        rig.Effects->AddNumber({static_cast<float>(i), 2.0f, 5.0f}, 1234.0f + static_cast<float>(i));
    rig.Game.Step();
    const unsigned few = rig.DrawCalls();
    std::size_t segments = 0;
    for (int i = 0; i < 10000; ++i) {
        rig.Effects->AddNumber({static_cast<float>(i % 100), 2.0f, static_cast<float>(i / 100)}, 1234.0f + static_cast<float>(i));
        // Values run from 1234 to 11233, so both four-digit and five-digit numbers occur and the
        // expected total has to be summed up number by number.
        segments += SegmentsOf(1234 + i);
    }
    // In all 10010 numbers were added, but the first ten are not in the sum. The totals agree
    // because the full pool has overwritten those ten, which relies on MaxNumbers being ten
    // thousand.
    ASSERT_EQ(rig.Effects->NumberPool().Count(), HitEffects::MaxNumbers);
    rig.Game.Step();
    EXPECT_EQ(rig.DrawCalls(), few);
    // A particle buffer too small for the whole pool would show up here as a lower count, even
    // with the draw calls unchanged.
    EXPECT_EQ(rig.Game.Game().Graphics().GetRenderer().World().ParticleCount(rig.Effects->Numbers->Handle()), segments)
        << "every number is drawn whole";
}

} // namespace
