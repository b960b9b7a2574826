/*
 * Checks the two halves of a level-up separately. UpdateExperienceSystem turns a full bar into a
 * higher level and an entity carrying LevelUp; LevelUpSystem consumes such entities, heals the
 * player, sets off a blast and raises a random upgrade. Each test starts just one of the two
 * systems, so requests pile up and can be counted in the first half and are made by hand in the
 * second.
 */
#include "support/ItemRig.h"

#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "foundation/Localization/Localization.h"
#include "game/core/RequestComponents.h"
#include "game/items/LevelUpSystem.h"
#include "game/items/UpdateExperienceSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace ItemTests;

// Returns a copy, a snapshot for the checks. Tests that change the experience go through the pool
// instead.
Experience ExperienceOf(Entity player) { return ItemRig::World().GetPool<Experience>().Get(player); }

TEST(UpdateExperienceSystem, AFullBarGivesOneLevelPerFrameAndKeepsTheSurplus)
{
    ItemRig rig;
    rig.Start<UpdateExperienceSystem>();
    const Entity player = rig.AddPlayer();
    rig.World().GetPool<Experience>().Get(player).Current = 99.0f;
    rig.Step();
    EXPECT_EQ(ExperienceOf(player).Level, 0);
    EXPECT_EQ(rig.Session->Level, 1) << "the shown level stays until the first level-up";

    // Reaching the maximum exactly is enough: 100 of 100 gives the level, leaves 0 and makes the
    // next bar 150.
    rig.World().GetPool<Experience>().Get(player).Current = 100.0f;
    rig.Step();
    EXPECT_EQ(ExperienceOf(player).Level, 1);
    EXPECT_FLOAT_EQ(ExperienceOf(player).Current, 0.0f);
    EXPECT_FLOAT_EQ(ExperienceOf(player).Max, 150.0f);
    // The shown level runs one ahead of the player's own: level 1 is shown as 2.
    EXPECT_EQ(rig.Session->Level, 2);
    EXPECT_EQ(rig.Count<LevelUp>(), 1u);
}

TEST(UpdateExperienceSystem, ALargeGainLevelsOverSeveralFrames)
{
    ItemRig rig;
    rig.Start<UpdateExperienceSystem>();
    const Entity player = rig.AddPlayer();
    rig.World().GetPool<Experience>().Get(player).Current = 400.0f;
    // Each row holds level, current and maximum after one frame. 400 - 100 leaves 300 of 150, then
    // 300 - 150 leaves 150 of 220. That is too little for another level, so the third frame
    // changes nothing.
    const Experience expected[] = {{1, 300.0f, 150.0f}, {2, 150.0f, 220.0f}, {2, 150.0f, 220.0f}};
    for (const Experience& want : expected) {
        rig.Step();
        EXPECT_EQ(ExperienceOf(player).Level, want.Level);
        EXPECT_FLOAT_EQ(ExperienceOf(player).Current, want.Current);
        EXPECT_FLOAT_EQ(ExperienceOf(player).Max, want.Max);
    }
    // Nothing consumes the requests here, so both are still present.
    EXPECT_EQ(rig.Count<LevelUp>(), 2u);
    EXPECT_EQ(rig.Session->Level, 3);
}

Entity RequestLevelUp()
{
    const Entity request = ItemRig::World().NewEntity();
    ItemRig::World().GetPool<LevelUp>().Replace(request, LevelUp {});
    return request;
}

TEST(LevelUpSystem, HealsBlastsPlaysTheRingAndRaisesOneUpgrade)
{
    ItemRig rig;
    rig.Start<LevelUpSystem>();
    const Entity player = rig.AddPlayer({2.0f, 0.0f, 3.0f}, 10.0f, 125.0f);
    // A packed entity remembers which use of the slot it meant, so it no longer unpacks once the
    // request is deleted, even if the blast has taken over the same slot.
    const Engine::Ecs::PackedEntity request = rig.World().Pack(RequestLevelUp());
    rig.Step();

    auto& world = rig.World();
    Entity stale = Engine::Ecs::NullEntity;
    EXPECT_FALSE(world.Unpack(request, stale)) << "the request goes (its slot may hold the blast now)";
    EXPECT_FLOAT_EQ(world.GetPool<Health>().Get(player).Current, 125.0f);
    ASSERT_EQ(rig.Count<Explosion>(), 1u);
    for (Entity blast : world.GetFilter(Engine::Ecs::Inc<Explosion, EcsTransform> {}).Each()) {
        const Explosion& explosion = world.GetPool<Explosion>().Get(blast);
        EXPECT_FLOAT_EQ(explosion.Range, 10.0f);
        EXPECT_FLOAT_EQ(explosion.Impulse, 16.0f);
        // The blast only pushes: it has impulse and range but does no damage and is not drawn.
        EXPECT_EQ(explosion.Damage, glm::vec2(0.0f));
        EXPECT_FALSE(explosion.Visible);
        EXPECT_EQ(world.GetPool<EcsTransform>().Get(blast).Position, glm::vec3(2.0f, 0.0f, 3.0f));
    }

    Engine::SceneObject* playerObject = world.GetPool<TransformRef>().Get(player).Value.Get();
    ASSERT_NE(playerObject, nullptr);
    Engine::SceneObject* ring = playerObject->FindChild("LevelUp");
    ASSERT_NE(ring, nullptr) << "the ring rides under the player";
    EXPECT_NE(ring->GetComponent<Engine::EffectEmitter>(), nullptr);
    EXPECT_EQ(ring->GetTransform().Position(), glm::vec3(2.0f, 1.0f, 3.0f));
    // A handle can still be asked about the ring after it is destroyed, which the raw pointer
    // cannot.
    const Engine::ObjectHandle ringHandle = ring->Handle();
    // Seventy frames are a little over a second.
    for (int frame = 0; frame < 70; ++frame)
        rig.Step();
    EXPECT_FALSE(ringHandle.IsAlive()) << "the ring goes after a second";

    int raised = 0;
    for (BaseUpgrade* upgrade : rig.Upgrades->AllUpgrades)
        raised += upgrade->SessionLevel;
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(rig.Messages().size(), 1u);
    // The raised upgrade is random, so only the common end of the message is compared.
    const std::string levelUp = " " + Localization::Localize("level_up");
    EXPECT_TRUE(rig.Messages()[0].ends_with(levelUp)) << rig.Messages()[0];
}

TEST(LevelUpSystem, EveryRequestIsCarriedOutInFull)
{
    ItemRig rig;
    rig.Start<LevelUpSystem>();
    rig.AddPlayer();
    // Both requests are made before the same step, so neither may be dropped or merged with the
    // other.
    RequestLevelUp();
    RequestLevelUp();
    rig.Step();
    EXPECT_EQ(rig.Count<LevelUp>(), 0u);
    EXPECT_EQ(rig.Count<Explosion>(), 2u);
    EXPECT_EQ(rig.Messages().size(), 2u);
}

TEST(LevelUpSystem, MaxedUpgradesAreNeverChosenAndAllMaxedRaisesNothing)
{
    ItemRig rig;
    rig.Start<LevelUpSystem>();
    const Entity player = rig.AddPlayer(glm::vec3(0.0f), 10.0f);
    for (BaseUpgrade* upgrade : rig.Upgrades->AllUpgrades)
        upgrade->SessionLevel = upgrade->MaxSessionLevel;
    // Shield is the only upgrade left with room. Health gets a maximum of 0 and level 0, so it
    // counts as maxed without ever having been raised.
    BaseUpgrade* open = rig.Upgrades->ShieldUpgrade;
    open->SessionLevel = 3;
    rig.Upgrades->HealthUpgrade->MaxSessionLevel = 0;
    rig.Upgrades->HealthUpgrade->SessionLevel = 0;

    // The first two requests raise the shield from 3 to its maximum, each with a message. The last
    // two find nothing to raise and show none.
    for (int request = 0; request < 4; ++request) {
        RequestLevelUp();
        rig.Step();
    }
    EXPECT_EQ(open->SessionLevel, open->MaxSessionLevel);
    EXPECT_EQ(rig.Upgrades->HealthUpgrade->SessionLevel, 0);
    EXPECT_EQ(rig.Messages().size(), 2u) << "nothing shown once every upgrade is maxed";
    EXPECT_FLOAT_EQ(rig.World().GetPool<Health>().Get(player).Current, 100.0f);
    EXPECT_EQ(rig.Count<Explosion>(), 4u) << "the heal and blast still happen";
}

TEST(LevelUpSystem, WithoutAPlayerTheRequestJustGoes)
{
    ItemRig rig;
    rig.Start<LevelUpSystem>();
    const Entity request = RequestLevelUp();
    rig.Step();
    // The plain entity number is enough here, since no blast is made that could reuse the slot.
    EXPECT_FALSE(rig.World().IsEntityAlive(request));
    EXPECT_EQ(rig.Count<Explosion>(), 0u);
    EXPECT_TRUE(rig.Messages().empty());
}

} // namespace
