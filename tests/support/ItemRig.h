#pragma once

#include "game/core/BaseWeapon.h"
#include "game/core/GameUpgrades.h"
#include "game/core/ItemComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/items/LevelUpEffect.h"
#include "support/RunRig.h"
#include "support/ShippedContent.h"

#include <string>
#include <vector>

namespace ItemTests {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Engine::Ecs::Entity;

constexpr double Frame = VostremarTest::FrameSeconds;

// The run rig with what the item systems need besides: the shipped upgrades and the
// level-up effect.
struct ItemRig : VostremarTest::RunRig {
    GameUpgrades* Upgrades = nullptr;

    ItemRig()
    {
        Engine::Scene& scene = Runtime.GetScene();
        scene.CreateObject("LevelUpEffect").AddComponent<LevelUpEffect>();
        Upgrades = CreateGameUpgrades(scene, VostremarTest::ShippedContent().Upgrades).GetComponent<GameUpgrades>();
        scene.BirthPending();
    }

    // The HUD lines and weapon selections asked for so far (the rig has no HUD or weapon mount
    // to carry them out, so the requests stay), in the order they were made.
    [[nodiscard]] static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        auto& pool = World().GetPool<HudMessage>();
        for (Entity request : World().GetFilter(Engine::Ecs::Inc<HudMessage> {}).Each())
            texts.push_back(pool.Get(request).Text);
        return texts;
    }
    [[nodiscard]] static std::vector<BaseWeapon*> Selected()
    {
        std::vector<BaseWeapon*> weapons;
        auto& pool = World().GetPool<SelectWeaponRequest>();
        for (Entity request : World().GetFilter(Engine::Ecs::Inc<SelectWeaponRequest> {}).Each())
            weapons.push_back(pool.Get(request).Weapon);
        return weapons;
    }

    template <class... S>
    void Start()
    {
        Runtime.Frame(Frame); // the managers start (the upgrades load their levels)
        Systems.Start<S...>();
    }

    // The player: a scene object and an entity with everything the item systems read.
    Entity AddPlayer(const glm::vec3& position = glm::vec3(0.0f), float health = 100.0f, float maxHealth = 100.0f)
    {
        Engine::SceneObject& object = Runtime.GetScene().CreateObject("Player");
        object.GetTransform().SetPosition(position);
        Runtime.GetScene().Birth(object);
        auto& world = World();
        const Entity player = world.NewEntity();
        world.GetPool<EcsTransform>().Replace(player, EcsTransform {position});
        world.GetPool<TransformRef>().Replace(player, TransformRef {object.Handle()});
        world.GetPool<Player>().Replace(player, Player {});
        world.GetPool<Health>().Replace(player, Health {health, maxHealth});
        world.GetPool<Experience>().Replace(player, Experience {0, 0.0f, 100.0f});
        world.GetPool<Money>().Replace(player, Money {0});
        world.GetPool<Collector>().Replace(player, Collector {1.0f});
        world.GetPool<Magnet>().Replace(player, Magnet {false, 2.0f, 0.0f});
        world.GetPool<Shooter>().Replace(player, Shooter {});
        return player;
    }
    // Mounts `weapon` on the player as the shooter's weapon entity.
    void Hold(Entity player, BaseWeapon& weapon)
    {
        auto& world = World();
        const Entity weaponEntity = world.NewEntity();
        Weapon record;
        record.Data = &weapon;
        world.GetPool<Weapon>().Replace(weaponEntity, record);
        world.GetPool<Shooter>().Replace(player, Shooter {true, world.Pack(weaponEntity)});
    }
    // A collectable at a position with one more component.
    template <class T>
    Entity AddItem(const glm::vec3& position, const T& component)
    {
        auto& world = World();
        const Entity item = world.NewEntity();
        world.GetPool<EcsTransform>().Replace(item, EcsTransform {position});
        world.GetPool<Collectable>().Replace(item, Collectable {});
        world.GetPool<T>().Replace(item, component);
        return item;
    }
};

} // namespace ItemTests
