/*
 * Checks that scene objects with weapon and shooter providers end up as entities with the right
 * records, and that a weapon entity disappears with its model. The entity tests build a World,
 * create or instantiate objects, let births and a frame run, and then follow the packed entity in
 * InjectEntity to the component pools. The lookups come after that frame, not before. The ECS
 * worlds are reached through static calls rather than owned by World, so its destructor clears
 * them for the next test.
 */
#include "game/core/ShooterProvider.h"
#include "game/weapons/WeaponContent.h"
#include "game/weapons/WeaponProvider.h"

#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/GameWeapons.h"
#include "support/FrameStep.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Engine::SceneObject;

constexpr double Frame = VostremarTest::FrameSeconds;

// The destructor body runs before the members go, so the ECS worlds are destroyed first and the
// runtime with its scene after them. Scene is a reference into Runtime and has to stay declared
// below it.
struct World {
    Engine::Runtime Runtime;
    Engine::Scene& Scene = Runtime.GetScene();
    ~World() { EcsWorlds::Destroy(); }

    // A packed entity that no longer unpacks comes back as NullEntity, so a dead entity can be
    // checked with a plain comparison.
    [[nodiscard]] Engine::Ecs::Entity Unpacked(Engine::Ecs::PackedEntity packed) const
    {
        Engine::Ecs::Entity entity = Engine::Ecs::NullEntity;
        return EcsWorlds::Game().Unpack(packed, entity) ? entity : Engine::Ecs::NullEntity;
    }
};

TEST(WeaponProvider, FindChildSearchesDepthFirstAndIgnoresCase)
{
    World world;
    SceneObject& root = world.Scene.CreateObject("root");
    // Depth first visits first, inner and SOURCE before Source; a breadth-first search would meet
    // Source earlier and return the other transform.
    SceneObject& first = world.Scene.CreateObject("first", &root);
    SceneObject& inner = world.Scene.CreateObject("inner", &first);
    SceneObject& deep = world.Scene.CreateObject("SOURCE", &inner);
    SceneObject& direct = world.Scene.CreateObject("Source", &root);

    EXPECT_EQ(WeaponProvider::FindChild(root.GetTransform(), "source"), &deep.GetTransform())
        << "a match deep in the first child beats a direct second child";
    EXPECT_EQ(WeaponProvider::FindChild(direct.GetTransform(), "source"), nullptr) << "the object itself is not searched";
    // A prefix is not enough: the whole name has to match, apart from case.
    EXPECT_EQ(WeaponProvider::FindChild(root.GetTransform(), "sourc"), nullptr);
    EXPECT_EQ(WeaponProvider::FindChild(root.GetTransform(), "INNER"), &inner.GetTransform());
}

TEST(WeaponProvider, AModelCopyGetsAnUnsyncedWeaponEntityThatGoesWithIt)
{
    World world;
    GameWeapons& weapons =
        *CreateGameWeapons(world.Scene, VostremarTest::ShippedContent().Weapons, nullptr).GetComponent<GameWeapons>();
    world.Scene.BirthPending();
    BaseWeapon& rocket = *weapons.RocketLauncherWeapon;

    SceneObject& copy = world.Scene.Instantiate(rocket.SceneObject);
    world.Runtime.Frame(Frame);
    // Kept by value, because the InjectEntity component goes with the copy and the packed entity
    // is still needed afterwards to show that it no longer unpacks.
    const auto packed = copy.GetComponent<InjectEntity>()->Entity;
    const Engine::Ecs::Entity entity = world.Unpacked(packed);
    ASSERT_NE(entity, Engine::Ecs::NullEntity);

    auto& game = EcsWorlds::Game();
    const Weapon* record = game.GetPool<Weapon>().TryGet(entity);
    ASSERT_NE(record, nullptr);
    // Data points at the catalogue's own weapon, not at a component of the copy.
    EXPECT_EQ(record->Data, &rocket);
    EXPECT_EQ(record->MaxCooldown, rocket.WeaponRecord.MaxCooldown);
    EXPECT_EQ(record->Projectile.Explosion.Range, rocket.WeaponRecord.Projectile.Explosion.Range);
    SceneObject* muzzle = record->Source.Get();
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->Name(), "source");
    EXPECT_EQ(muzzle->Parent(), &copy);
    EXPECT_GT(muzzle->GetTransform().LocalPosition().z, 0.0f) << "the muzzle sits in front";
    EXPECT_EQ(copy.GetTransform().LocalPosition(), rocket.WeaponRecord.Offset);
    EXPECT_FALSE(game.GetPool<SceneObjectRef>().Has(entity));
    EXPECT_FALSE(game.GetPool<TransformRef>().Has(entity));

    // Two copies of one template are separate weapons with separate muzzles (pool storage
    // moves as entities are added: keep a value, not the pointer).
    const Engine::ObjectHandle firstMuzzle = record->Source;
    SceneObject& second = world.Scene.Instantiate(rocket.SceneObject);
    world.Runtime.Frame(Frame);
    const Weapon* secondRecord = game.GetPool<Weapon>().TryGet(world.Unpacked(second.GetComponent<InjectEntity>()->Entity));
    ASSERT_NE(secondRecord, nullptr);
    // Different handles show that each copy's muzzle was found among its own children, not carried
    // over from the template.
    EXPECT_NE(secondRecord->Source, firstMuzzle);

    world.Scene.Destroy(copy);
    world.Runtime.Frame(Frame);
    EXPECT_EQ(world.Unpacked(packed), Engine::Ecs::NullEntity) << "the weapon entity goes with its model";

    // World's destructor calls Destroy once more when the test ends, so a second call with no
    // worlds left must do no harm.
    EcsWorlds::Destroy();
    world.Scene.Destroy(second); // after the world: nothing to do, nothing created
    world.Runtime.Frame(Frame);
    EXPECT_FALSE(EcsWorlds::Exists());
}

TEST(ShooterProvider, LinksTheShooterToItsWeaponEntityOrToNone)
{
    World world;
    SceneObject& gun = world.Scene.CreateObject("gun");
    auto& gunEntity = gun.AddComponent<InjectEntity>();

    // The link is set before SetUp and before the births, so the provider already knows its weapon
    // by then. The gun is passed as its component; its packed entity is compared only after the
    // frame below.
    auto makeShooter = [&](bool hasWeapon, InjectEntity* weapon) -> SceneObject& {
        SceneObject& object = world.Scene.CreateObject("shooter");
        object.AddComponent<InjectEntity>();
        object.AddComponent<ShooterProvider>().SetWeapon(hasWeapon, weapon);
        Authoring::SetUp(object);
        return object;
    };
    SceneObject& armed = makeShooter(true, &gunEntity);
    SceneObject& unarmed = makeShooter(false, nullptr);
    world.Scene.BirthPending();
    world.Runtime.Frame(Frame);

    auto& shooters = EcsWorlds::Game().GetPool<Shooter>();
    const Shooter* withGun = shooters.TryGet(world.Unpacked(armed.GetComponent<InjectEntity>()->Entity));
    ASSERT_NE(withGun, nullptr);
    EXPECT_TRUE(withGun->HasWeapon);
    EXPECT_EQ(withGun->WeaponEntity, gunEntity.Entity);
    const Shooter* without = shooters.TryGet(world.Unpacked(unarmed.GetComponent<InjectEntity>()->Entity));
    // An unarmed shooter still gets a Shooter record; only its weapon link is empty.
    ASSERT_NE(without, nullptr);
    EXPECT_FALSE(without->HasWeapon);
    EXPECT_TRUE(without->WeaponEntity.IsNull());
}

} // namespace
