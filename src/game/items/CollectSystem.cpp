// The item's effects are separate small steps rather than one table-driven pass: each reads
// different components on each side and only some create entities, and the fixed order of
// the steps is easiest to see as a list of calls in ProcessCollect.
#include "game/items/CollectSystem.h"

#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/FastDistance.h"
#include "game/core/CombatComponents.h"
#include "game/core/GameSession.h"
#include "game/core/HudMessages.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/core/GameUpgrades.h"
#include "game/items/PlayerLink.h"
#include "game/core/BaseWeapon.h"
#include "foundation/Utilities/Saturating.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

namespace {

// A missing upgrade counts as level 0, for which UpgradeFactor gives 1 and leaves the item's value
// unchanged.
int ResultLevelOf(const BaseUpgrade* upgrade) { return upgrade ? upgrade->ResultLevel() : 0; }

// Each upgrade level adds a quarter of the item's base value.
float UpgradeFactor(int level) { return static_cast<float>(level) * 0.25f + 1.0f; }

// A handle that gives no object is passed over, so callers need not check whether the object still
// exists.
void DestroySceneObject(const Engine::ObjectHandle& handle)
{
    if (Engine::SceneObject* object = handle.Get())
        object->GetScene().Destroy(*object);
}

} // namespace

void CollectSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameSession = injector.Get<GameSession>();
    _gameUpgrades = injector.Get<GameUpgrades>();
    _collectors = &_world->GetFilter(Inc<EcsTransform, Collector> {});
    _collectables = &_world->GetFilter(Inc<EcsTransform, Collectable> {});
}

// Tries each collector in turn against the collectables. An item is destroyed as soon as one
// collector has taken it, before the next collector is tried, so with two in reach the first in
// filter order gets its effects.
void CollectSystem::Run(Engine::Ecs::Systems&)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& collectors = _world->GetPool<Collector>();
    for (Entity collector : _collectors->Each()) {
        // Copied, and copied again for the next item after a pick-up: effects add entities,
        // which may move pool storage.
        bool stale = true;
        glm::vec3 reachFrom {0.0f};
        float reach = 0.0f;
        for (Entity item : _collectables->Each()) {
            if (item == collector)
                continue; // a collector never swallows itself
            if (stale) {
                reachFrom = transforms.Get(collector).Position;
                reach = collectors.Get(collector).Distance;
                stale = false;
            }
            if (!FastDistance::Check(reachFrom, transforms.Get(item).Position, reach))
                continue;
            // The effects read the item's components, so the item must be destroyed only after
            // they have all run.
            ProcessCollect(collector, item);
            DestroyItem(item);
            stale = true;
        }
    }
}

// The steps do not exclude each other: a weapon crate that also carries Heal both heals and hands
// over its weapon. Each step looks up its component pointers itself, because an earlier step may
// have created entities and moved pool storage; a pointer fetched here and passed along could
// dangle.
void CollectSystem::ProcessCollect(Entity collector, Entity collectable)
{
    CountPickup(collectable);
    ApplyHeal(collector, collectable);
    ApplyExperience(collector, collectable);
    ApplyMoney(collector, collectable);
    if (_world->GetPool<MagnetItem>().Has(collectable))
        CreateGlobalMagnet(collector);
    if (_world->GetPool<DynamiteItem>().Has(collectable))
        CreateDynamiteBlast(collector);
    if (_world->GetPool<ClockItem>().Has(collectable))
        CreateClock();
    TakeWeapon(collector, collectable);
}

// Counts what was picked up, whether or not the collector can use it. The Collected... totals
// differ from these: they grow only in the Apply steps and TakeWeapon, once the effect has really
// been applied. An item is counted under each listed component it carries.
void CollectSystem::CountPickup(Entity item)
{
    if (!_gameSession)
        return;
    GameSession::PickupCounts& counts = _gameSession->Pickups;
    counts.Gems += _world->GetPool<ExperienceItem>().Has(item) ? 1 : 0;
    counts.Coins += _world->GetPool<MoneyItem>().Has(item) ? 1 : 0;
    counts.MedKits += _world->GetPool<Heal>().Has(item) ? 1 : 0;
    counts.Crates += _world->GetPool<WeaponItem>().Has(item) ? 1 : 0;
    counts.Magnets += _world->GetPool<MagnetItem>().Has(item) ? 1 : 0;
    counts.Dynamite += _world->GetPool<DynamiteItem>().Has(item) ? 1 : 0;
    counts.Clocks += _world->GetPool<ClockItem>().Has(item) ? 1 : 0;
}

void CollectSystem::ApplyHeal(Entity collector, Entity item)
{
    const Heal* heal = _world->GetPool<Heal>().TryGet(item);
    Health* health = _world->GetPool<Health>().TryGet(collector);
    if (!heal || !health)
        return;
    // The sum is capped at Max: 80 of 100 plus a heal of 50 gives 130 and is stored as 100. A
    // pick-up at full health changes nothing but still counts as a collected med kit.
    const float healed = health->Current + heal->Value;
    health->Current = healed < health->Max ? healed : health->Max;
    if (_gameSession)
        _gameSession->CollectedMedKits += 1;
}

void CollectSystem::ApplyExperience(Entity collector, Entity item)
{
    const ExperienceItem* gem = _world->GetPool<ExperienceItem>().TryGet(item);
    Experience* experience = _world->GetPool<Experience>().TryGet(collector);
    if (!gem || !experience)
        return;
    const int level = ResultLevelOf(_gameUpgrades ? _gameUpgrades->ExperienceUpgrade : nullptr);
    // Kept as a float so that fractions are not lost: at level 1 a gem of 10 gives 1.25 x 10 =
    // 12.5, at level 2 it gives 15.
    const float amount = UpgradeFactor(level) * static_cast<float>(gem->Value);
    experience->Current += amount;
    if (_gameSession)
        _gameSession->CollectedExperience += amount;
}

void CollectSystem::ApplyMoney(Entity collector, Entity item)
{
    const MoneyItem* coin = _world->GetPool<MoneyItem>().TryGet(item);
    Money* money = _world->GetPool<Money>().TryGet(collector);
    if (!coin || !money)
        return;
    const int level = ResultLevelOf(_gameUpgrades ? _gameUpgrades->GreedUpgrade : nullptr);
    // Money is whole, so the upgraded value is turned into an int before it is added: at level 2 a
    // coin of 10 gives 1.5 x 10 = 15. The same amount goes to the collector and to the session
    // total, which keeps the two in step.
    const int amount = SaturatingInt(UpgradeFactor(level) * static_cast<float>(coin->Value));
    money->Value = SaturatingAdd(money->Value, amount);
    if (_gameSession)
        _gameSession->CollectedMoney = SaturatingAdd(_gameSession->CollectedMoney, amount);
}

// A global magnet riding on the collector for one second of game time.
void CollectSystem::CreateGlobalMagnet(Entity collector)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    // A copy, not a reference: NewEntity and Replace may move the pool's storage, and Replace
    // would then read from memory that is no longer valid.
    const EcsTransform at = transforms.Get(collector);
    const Entity magnet = _world->NewEntity();
    transforms.Replace(magnet, at);
    _world->GetPool<Magnet>().Replace(magnet, Magnet {true, 0.0f, 0.0f});
    // The collector is stored packed, so FollowSystem can tell when it is no longer alive; the
    // magnet then stays where it is until its LifeTime runs out.
    _world->GetPool<Follow>().Replace(magnet, Follow {_world->Pack(collector), 0.0f});
    _world->GetPool<LifeTime>().Replace(magnet, LifeTime {0.0f, 1.0f});
}

// The blast is an entity of its own at the collector's position. It gets no Follow, so it stays at
// the place of the pick-up when the collector moves on. Its strength is fixed here and does not
// come from the item.
void CollectSystem::CreateDynamiteBlast(Entity collector)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    const EcsTransform at = transforms.Get(collector);
    const Entity blast = _world->NewEntity();
    transforms.Replace(blast, at);
    Explosion explosion;
    explosion.Range = 30.0f;
    explosion.Impulse = 10.0f;
    explosion.Damage = {200.0f, 500.0f};
    explosion.Shaking = 0.125f;
    explosion.Visible = true;
    explosion.ExplosionSound = nullptr;
    explosion.ExplosionSoundPitch = 0.0f;
    _world->GetPool<Explosion>().Replace(blast, explosion);
}

// Half speed for ten seconds of real time.
void CollectSystem::CreateClock()
{
    // This entity carries nothing but TimeSpeed and has no transform, since the effect has no
    // place in the world. Each clock picked up adds another such entity.
    const Entity clock = _world->NewEntity();
    _world->GetPool<TimeSpeed>().Replace(clock, TimeSpeed {0.5f, 10.0f});
}

// Hands the crate's weapon to a collector that has a Shooter. Without a Shooter, or with a crate
// that holds no weapon, it does nothing, and no message is shown.
void CollectSystem::TakeWeapon(Entity collector, Entity item)
{
    const WeaponItem* crate = _world->GetPool<WeaponItem>().TryGet(item);
    if (!crate || !_world->GetPool<Shooter>().Has(collector) || !crate->Weapon)
        return;
    // The weapon and the model handle are taken out of the crate now, because `crate` points into
    // a pool whose storage may move when the request entity is created below.
    BaseWeapon& weapon = *crate->Weapon;
    const Engine::ObjectHandle model = crate->SceneObject;
    std::string message = Localization::Localize("taken");
    weapon.SelectWeapon();
    // Compared by address: a crate holding the very weapon object already in hand is announced as
    // a level-up instead of a new weapon.
    if (PlayerLink::CurrentWeapon(*_world, collector) == &weapon)
        message = Localization::Localize("level_up");
    // The switch itself is not made here; it is left to whatever handles the request.
    _world->GetPool<SelectWeaponRequest>().Replace(_world->NewEntity(), SelectWeaponRequest {&weapon});
    if (_gameSession)
        _gameSession->CollectedWeapons += 1;
    // The crate keeps its model in WeaponItem, whereas DestroyItem looks only at SceneObjectRef,
    // so the model is destroyed here.
    DestroySceneObject(model);
    ShowOnHud(*_world, Localization::Localize(weapon.LocalizedTitleKey) + " " + message);
}

void CollectSystem::DestroyItem(Entity item)
{
    // The scene object goes first, because its handle lives in a component that is lost with the
    // entity.
    if (const SceneObjectRef* ref = _world->GetPool<SceneObjectRef>().TryGet(item))
        DestroySceneObject(ref->Value);
    _world->DelEntity(item);
}

} // namespace Zelvorin::Vostremar
