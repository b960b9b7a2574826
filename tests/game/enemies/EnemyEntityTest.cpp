/*
 * Checks enemies from content text to death: the catalogue parses models and enemies, its
 * templates are instantiated into scene objects, and the resulting entities carry the authored or
 * default numbers. Malformed text has to raise a ContentError that names the file and the field.
 * The last tests skip the catalogue and give bare entities negative health, then count the kills,
 * gems and coins that the health system produces.
 */
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "foundation/Content/ContentFile.h"
#include "game/core/ItemComponents.h"
#include "game/enemies/EnemyCatalogue.h"
#include "support/EnemyRig.h"
#include "game/enemies/UpdateEnemyHealthSystem.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace EnemyTests;

// The smallest useful catalogue: two models of one part each and an enemy that names just its kind
// and variants, leaving the other numbers to their defaults. Further enemies can be appended as
// text, because another [[enemy]] header opens a new array entry.
const char* TwoVariantZombie = R"(
[[model]]
Name = "A"
[[model.part]]
Shape = "Box"
Size = [1, 1, 1]
Color = [0, 1, 0, 1]

[[model]]
Name = "B"
[[model.part]]
Shape = "Sphere"
Size = [1, 1, 1]
Color = [1, 0, 0, 1]

[[enemy]]
Name = "Plain"
Kind = "Zombie"
Variants = "A, B"
)";

// Spawns one enemy of the catalogue's template and lets it start.
Entity Spawn(EnemyRig& rig, const EnemyCatalogue& catalogue, const std::string& name)
{
    Engine::SceneObject& object = rig.Runtime.GetScene().Instantiate(catalogue.MakeTemplate(name));
    // A scale other than 1 is set before the first frame, so that the provider's reset to 1 can be
    // observed.
    object.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // The entity index is read after this frame, when the object's components have started. The
    // runtime is driven directly because these tests start no system list, which Step would need.
    rig.Runtime.Frame(Frame);
    return object.GetComponent<InjectEntity>()->Entity.Index;
}

TEST(EnemyProvider, ATemplateThatAuthorsNothingGetsTheDefaults)
{
    EnemyRig rig;
    const EnemyCatalogue catalogue = EnemyCatalogue::Read(ContentFile::Parse(TwoVariantZombie, "test.toml").Root());
    const Entity enemy = Spawn(rig, catalogue, "Plain");

    // A copy of the component, enough for reading; changes to it would not reach the entity.
    const Vostremar::Enemy record = rig.Get<Vostremar::Enemy>(enemy);
    EXPECT_EQ(record.AttackDamageRange, glm::vec2(5.0f, 13.0f));
    // x is the time left before the next strike and y the full cooldown.
    EXPECT_EQ(record.AttackCooldown, glm::vec2(0.0f, 0.85f)) << "ready to strike at first contact";
    EXPECT_FLOAT_EQ(record.AttackDistance, 1.25f);
    EXPECT_FLOAT_EQ(record.AttackImpulse, 6.0f);
    EXPECT_FLOAT_EQ(record.AttackAngle, 120.0f);
    EXPECT_EQ(record.RewardExperience, 10);
    const Speed speed = rig.Get<Speed>(enemy);
    // The enemy starts at rest; the authored speed is the target, not the current value.
    EXPECT_EQ(speed.MovementCurrent, 0.0f);
    EXPECT_FLOAT_EQ(speed.MovementTarget, 3.5f);
    EXPECT_FLOAT_EQ(speed.Rotation, 360.0f);
    EXPECT_FLOAT_EQ(rig.Get<Health>(enemy).Current, 100.0f);
    EXPECT_FLOAT_EQ(rig.Get<Health>(enemy).Max, 100.0f);
    EXPECT_FLOAT_EQ(rig.Get<Shadow>(enemy).Size, 1.5f);
    EXPECT_TRUE(rig.Has<Vostremar::Zombie>(enemy));
    EXPECT_TRUE(rig.Has<IgnoreTransformSync>(enemy)) << "mirrored through its body";
    EXPECT_TRUE(rig.Get<RigidbodyRef>(enemy).Value.IsAlive());
}

// Every enemy of a template reads the numbers its template authored (kept once per template),
// and enemies of two templates in one catalogue keep theirs apart.
TEST(EnemyProvider, EachTemplatesEnemiesCarryItsAuthoredNumbers)
{
    // Brute gives each compared number a value different from the default, including an experience
    // of 0, which must not be taken for an absent key and replaced by 10.
    const std::string text = std::string(TwoVariantZombie) + R"(
[[enemy]]
Name = "Brute"
Kind = "Snork"
Variants = "B"
Health = 250
MovementSpeed = 1.5
RotateSpeed = 90
AttackCooldown = 2
AttackDamageRange = [20, 30]
AttackDistance = 4
AttackImpulse = 9
AttackAngle = 45
Experience = 0
ShadowsSize = 3
[enemy.Snork]
MovementCooldown = 1
MovementCooldownMax = 2
MovementImpulse = 7
)";
    EnemyRig rig;
    const EnemyCatalogue catalogue = EnemyCatalogue::Read(ContentFile::Parse(text, "test.toml").Root());
    struct Case {
        const char* Name;
        // The rows below fill these fields by position, so a reordering here has to be repeated
        // there.
        float Health, Speed, Rotation, Cooldown, Distance, Impulse, Angle, Shadow;
        glm::vec2 Damage;
        int Experience;
    };
    const Case cases[] = {
        {"Brute", 250.0f, 1.5f, 90.0f, 2.0f, 4.0f, 9.0f, 45.0f, 3.0f, {20.0f, 30.0f}, 0},
        {"Plain", 100.0f, 3.5f, 360.0f, 0.85f, 1.25f, 6.0f, 120.0f, 1.5f, {5.0f, 13.0f}, 10},
    };
    // The second round spawns from templates that have been used before, with the other template
    // in between: Brute, Plain, Brute, Plain. Numbers leaking from one template to the other would
    // show up here.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            // Adds the template's name to failures within this pass, as both rows share the same
            // checks.
            SCOPED_TRACE(c.Name);
            const Entity enemy = Spawn(rig, catalogue, c.Name);
            const Vostremar::Enemy record = rig.Get<Vostremar::Enemy>(enemy);
            EXPECT_EQ(rig.Get<Health>(enemy).Max, c.Health);
            EXPECT_EQ(rig.Get<Speed>(enemy).MovementTarget, c.Speed);
            EXPECT_EQ(rig.Get<Speed>(enemy).Rotation, c.Rotation);
            EXPECT_EQ(record.AttackCooldown, glm::vec2(0.0f, c.Cooldown));
            EXPECT_EQ(record.AttackDamageRange, c.Damage);
            EXPECT_EQ(record.AttackDistance, c.Distance);
            EXPECT_EQ(record.AttackImpulse, c.Impulse);
            EXPECT_EQ(record.AttackAngle, c.Angle);
            EXPECT_EQ(record.RewardExperience, c.Experience);
            EXPECT_EQ(rig.Get<Shadow>(enemy).Size, c.Shadow);
        }
    }
}

TEST(EnemyProvider, PlacesARandomVariantAtTheMountsOrigin)
{
    EnemyRig rig;
    const EnemyCatalogue catalogue = EnemyCatalogue::Read(ContentFile::Parse(TwoVariantZombie, "test.toml").Root());
    std::set<std::string> seen;
    // With two equally likely variants, 24 spawns miss one of them about once in eight million
    // runs, so the test needs no fixed seed.
    for (int i = 0; i < 24; ++i) {
        const Entity enemy = Spawn(rig, catalogue, "Plain");
        Engine::SceneObject* object = rig.Get<SceneObjectRef>(enemy).Value.Get();
        ASSERT_NE(object, nullptr);
        // The chosen model is the first child of the mount named Visual, and its own name tells
        // which variant was picked.
        Engine::SceneObject* model = object->FindChild("Visual")->Child(0);
        ASSERT_NE(model, nullptr);
        seen.insert(model->Name());
        EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1.0f)) << "the provider resets its own scale";
        EXPECT_EQ(model->GetTransform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(model->GetTransform().LocalScale(), glm::vec3(1.0f));
        const Visual& visual = rig.Get<Visual>(enemy);
        // The root is the part below the model, not the model itself, so the model can keep its
        // place at the mount's origin.
        EXPECT_EQ(visual.Root, model->Child(0)->Handle()) << "the root the death animation moves";
        // One renderer per part, and both test models have a single part. The assertion ends the
        // test early if the list has another size.
        ASSERT_EQ(visual.Renderers.size(), 1u);
        EXPECT_FALSE(visual.MaterialPropertyBlock.HasColor) << "a new, empty property block";
    }
    // Comparing whole sets also catches a model name outside the two listed variants.
    EXPECT_EQ(seen, (std::set<std::string> {"A", "B"}));
}

TEST(EnemyCatalogue, TheGamesEnemiesHaveTwoModelsPerKind)
{
    const EnemyCatalogue& catalogue = VostremarTest::ShippedContent().Enemies;
    std::set<EnemyKind> kinds;
    for (const EnemyDefinition& enemy : catalogue.Enemies) {
        kinds.insert(enemy.Kind);
        // A lower bound per enemy: a third variant may be added to the content without touching
        // this test.
        EXPECT_GE(enemy.Variants.size(), 2u) << enemy.Name;
        EXPECT_TRUE(catalogue.MakeTemplate(enemy.Name)) << enemy.Name;
    }
    // The set drops duplicates, so several enemies of one kind count once and all three kinds must
    // occur.
    EXPECT_EQ(kinds.size(), 3u);
}

TEST(EnemyCatalogue, BrokenEntriesNameTheirField)
{
    struct Case {
        const char* Text;
        const char* Field;
    };
    // Each text is appended to a valid model A, so the broken entry is the only reason to refuse
    // it. Some rows expect just the field name, others the whole message. 3.5e38 exceeds the
    // largest float, about 3.4e38, yet has to be reported as out of range and not as infinite.
    const Case cases[] = {
        {"[[enemy]]\nName = \"X\"\nKind = \"Ghoul\"\nVariants = \"A\"\n", "Kind"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"Nope\"\n", "Variants"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\nExperience = -1\n", "Experience"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Spider\"\nVariants = \"A\"\n", "Spider"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\nExperience = 2147483647\n",
         "'enemy[0].Experience': must lie in [0, 100]"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\nHealth = inf\n", "'enemy[0].Health': must be a finite number"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\nMovementSpeed = 3.5e38\n",
         "'enemy[0].MovementSpeed': must lie within +-1000000"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\nMass = 1e-45\n", "'enemy[0].Mass': is too small to be meant"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\nMass = 0.001\n", "'enemy[0].Mass': must lie in [0.01, 1000]"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\nHelth = 1\n",
         "enemies.toml:11: field 'enemy[0].Helth': unknown key (the nearest known key is 'Health')"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\n[enemy.Snork]\nMovementImpulse = 1\n",
         "field 'enemy[0].Snork': unknown key"},
        {"[[enemy]]\nName = \"X\"\nKind = \"Zombie\"\nVariants = \"A\"\n[[model]]\nName = \"B\"\n"
         "[[model.part]]\nShape = \"Box\"\nSize = [1, 1, 1]\nPosition = [nan, 0, 0]\nColor = [1, 1, 1, 1]\n",
         "'model[1].part[0].Position': must be a finite number"},
    };
    const std::string model = "[[model]]\nName = \"A\"\n[[model.part]]\nShape = \"Box\"\nSize = [1, 1, 1]\nColor = [1, 1, 1, 1]\n";
    for (const Case& c : cases) {
        try {
            (void)EnemyCatalogue::Read(ContentFile::Parse(model + c.Text, "enemies.toml").Root());
            // Reached when Read returns normally. Without it, an accepted bad entry would pass the
            // test silently.
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // The file name given to Parse must appear in the message along with the field.
            EXPECT_NE(message.find("enemies.toml"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Field), std::string::npos) << message;
        }
    }
}

// An enemy at zero health on the ground, ready for the health system.
Entity AddDying(EnemyRig& rig, const glm::vec3& position, int experience)
{
    const Entity enemy = rig.AddEnemy(position);
    // Below zero, as a hit larger than the remaining health leaves it, so the system cannot rely
    // on an exact zero.
    rig.Get<Health>(enemy).Current = -30.0f;
    rig.Get<Vostremar::Enemy>(enemy).RewardExperience = experience;
    return enemy;
}

TEST(UpdateEnemyHealthSystem, ADeathCountsOnceAndScattersTenGems)
{
    EnemyRig rig;
    rig.Start<UpdateEnemyHealthSystem>();
    const glm::vec3 at {4.0f, 0.0f, -2.0f};
    const Entity enemy = AddDying(rig, at, 10);
    const Entity poor = AddDying(rig, at, 0);
    // The first step handles both deaths. The second would count them again if enemies already
    // marked Dead were not passed over.
    rig.Step();
    rig.Step();

    EXPECT_EQ(rig.Session->Kills, 2) << "two deaths in one frame, each counted once";
    const Dead dead = rig.Get<Dead>(enemy);
    EXPECT_FLOAT_EQ(dead.Duration, 4.0f);
    EXPECT_TRUE(rig.Has<Dead>(poor)) << "no gems, still a kill";
    // The filter asks for all four components, so a gem missing one of them would lower the count.
    // The reward of 10 gives 10 gems and the reward of 0 gives none.
    auto& gems = rig.World().GetFilter(Engine::Ecs::Inc<ExperienceItem, TargetPosition, Collectable, Magnetizable> {});
    EXPECT_EQ(gems.Count(), 10u);
    for (Entity gem : gems.Each()) {
        // A gem starts where the enemy died and carries its landing spot separately; with no other
        // system in the list, it has not moved yet.
        EXPECT_EQ(rig.Get<EcsTransform>(gem).Position, at);
        EXPECT_EQ(rig.Get<ExperienceItem>(gem).Value, 10);
        const TargetPosition target = rig.Get<TargetPosition>(gem);
        EXPECT_FLOAT_EQ(target.Speed, 10.0f);
        // The scatter is bounded per axis, so a gem may land in the corner of a square, about 1.41
        // units away.
        EXPECT_LE(std::abs(target.Position.x - at.x), 1.0f);
        EXPECT_LE(std::abs(target.Position.z - at.z), 1.0f);
        EXPECT_EQ(target.Position.y, at.y);
    }
}

TEST(UpdateEnemyHealthSystem, CoinsFallToThePositiveSideAtTheGreedChance)
{
    // Checked without a world: the base chance is 5 percent, and 10 points raise it to 15.
    EXPECT_FLOAT_EQ(UpdateEnemyHealthSystem::CoinChance(0), 0.05f);
    EXPECT_FLOAT_EQ(UpdateEnemyHealthSystem::CoinChance(10), 0.15f);

    EnemyRig rig;
    rig.Start<UpdateEnemyHealthSystem>();
    // A fixed seed makes the rolls repeatable. It is set before the step in which they are drawn.
    Engine::Random::Game().Seed(7);
    // About 100 coins are expected, with a standard deviation near 10. The tolerance of 0.015 is
    // 30 coins, roughly three deviations.
    const int kills = 2000;
    for (int i = 0; i < kills; ++i)
        AddDying(rig, glm::vec3(0.0f), 0);
    // A single step handles all the deaths. With a reward of 0 they leave no gems, just the
    // occasional coin.
    rig.Step();
    auto& coins = rig.World().GetFilter(Engine::Ecs::Inc<MoneyItem> {});
    const double rate = static_cast<double>(coins.Count()) / kills;
    EXPECT_NEAR(rate, 0.05, 0.015);
    for (Entity coin : coins.Each()) {
        const glm::vec3 p = rig.Get<EcsTransform>(coin).Position;
        // The enemies died at the origin, so the coin's position equals its offset: 0 to 2 on both
        // axes, never negative.
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 2.0f && p.z >= 0.0f && p.z <= 2.0f) << p.x << ", " << p.z;
        EXPECT_EQ(rig.Get<MoneyItem>(coin).Value, 10);
        EXPECT_FALSE(rig.Has<TargetPosition>(coin)) << "a coin lies where it fell";
    }
}

} // namespace
