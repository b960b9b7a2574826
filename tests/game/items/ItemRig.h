#pragma once

#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/core/GameUpgrades.h"
#include "game/items/LevelUpEffect.h"
#include "game/items/UpgradeContent.h"
#include "game/core/BaseWeapon.h"
#include "support/FrameStep.h"

#include <memory>
#include <string>
#include <vector>

namespace ItemTests {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Engine::Ecs::Entity;

constexpr double Frame = VostremarTest::FrameSeconds;

// A run's managers (profile in memory, run record, the shipped upgrades, the player link with
// recording hooks, the level-up effect) and a list of the systems under test on the game
// world. Frames are driven by hand: the runtime's frame, then the list.
struct ItemRig {
    Engine::Runtime Runtime;
    GameSession* Session = nullptr;
    GameUpgrades* Upgrades = nullptr;
    std::unique_ptr<Engine::Ecs::Systems> Systems;

    ItemRig()
    {
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<GameData>(); // no store: kept in memory
        Session = &managers.AddComponent<GameSession>();
        managers.AddComponent<LevelUpEffect>();
        Upgrades = CreateGameUpgrades(scene, LoadUpgradeContent(VOSTREMAR_SOURCE_DIR "/content")).GetComponent<GameUpgrades>();
        scene.BirthPending();
    }
    ~ItemRig()
    {
        Systems.reset();
        EcsWorlds::Destroy();
    }
    ItemRig(const ItemRig&) = delete;
    ItemRig& operator=(const ItemRig&) = delete;

    [[nodiscard]] static Engine::Ecs::World& World() { return EcsWorlds::Game(); }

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
        Runtime.Frame(Frame); // managers start
        Systems = std::make_unique<Engine::Ecs::Systems>(World());
        (Systems->Add<S>(), ...);
        EcsInjector::InjectData(*Systems).Init();
    }
    void Step(double seconds = Frame)
    {
        Runtime.Frame(seconds);
        Systems->Run();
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
    template <class T>
    [[nodiscard]] static std::size_t Count()
    {
        return World().GetPool<T>().Count();
    }
};

} // namespace ItemTests
