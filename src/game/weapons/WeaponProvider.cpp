/*
 * Carries a weapon's record from a scene object into the game's ECS world and takes it out again.
 * Authoring set-up completes the record with its muzzle, injection puts it on the entity, and
 * destroying the object deletes that entity. The muzzle has to be found before injection, or the
 * entity gets a record without one.
 */
#include "game/weapons/WeaponProvider.h"

#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/BridgeComponents.h"

#include <cctype>

namespace Zelvorin::Vostremar {

namespace {

// Names of scene objects are authored in ASCII; letters compare without regard to case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // unsigned casts.
        const auto left = static_cast<unsigned char>(a[i]);
        const auto right = static_cast<unsigned char>(b[i]);
        if (std::tolower(left) != std::tolower(right))
            return false;
    }
    return true;
}

} // namespace

Weapon WeaponProvider::DefaultWeapon()
{
    Vostremar::Weapon weapon;
    weapon.MaxCooldown = 0.11f;
    weapon.Scatter = 3.0f;
    weapon.ShakingStrength = 0.125f;
    Projectile& projectile = weapon.Projectile;
    projectile.Speed = 30.0f;
    projectile.Damage = {13.0f, 27.0f};
    projectile.MaxDurationRange = {0.9f, 1.1f};
    projectile.Visual.StartSize = {3.0f, 0.2f, 1.0f};
    projectile.Visual.EndSize = {3.0f, 0.2f, 1.0f};
    projectile.Visual.StartColor = {1.0f, 0.86f, 0.55f, 1.0f};
    projectile.Visual.EndColor = {1.0f, 0.86f, 0.55f, 1.0f};
    return weapon;
}

// Searches depth first, each child before its own children, and returns the first match or null.
// `t` itself is not compared.
Engine::Transform* WeaponProvider::FindChild(Engine::Transform& t, std::string_view childName)
{
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Engine::Transform& child = t.GetChild(i);
        if (SameNameIgnoringCase(child.Object().Name(), childName))
            return &child;
        if (Engine::Transform* found = FindChild(child, childName))
            return found;
    }
    return nullptr;
}

void WeaponProvider::OnAuthoring()
{
    EntityProvider::OnAuthoring();
    // A source set beforehand wins. If no child matches, Source simply stays unset.
    if (_weapon.Source.Owner == nullptr)
        if (Engine::Transform* muzzle = FindChild(GetTransform(), "source"))
            _weapon.Source = muzzle->Object().Handle();
}

void WeaponProvider::OnInjected(Engine::Ecs::Entity entity)
{
    Engine::Ecs::World& world = EcsWorlds::Game();
    world.GetPool<Vostremar::Weapon>().Replace(entity, _weapon);
    // Without these two references, filters that ask for a scene object or transform pass the
    // weapon entity by.
    world.GetPool<SceneObjectRef>().Del(entity);
    world.GetPool<TransformRef>().Del(entity);
}

void WeaponProvider::OnDestroy()
{
    // Read before the base class runs, so the deletion does not depend on what that leaves behind.
    const Engine::Ecs::PackedEntity packed = Entity();
    EntityProvider::OnDestroy();
    // After the game scene's world is gone there is nothing left to destroy.
    if (packed.IsNull() || !EcsWorlds::Exists())
        return;
    Engine::Ecs::World& world = EcsWorlds::Game();
    Engine::Ecs::Entity entity = Engine::Ecs::NullEntity;
    // Unpacking fails when the entity has already been deleted, so it is not deleted twice.
    if (world.Unpack(packed, entity))
        world.DelEntity(entity);
}

} // namespace Zelvorin::Vostremar
