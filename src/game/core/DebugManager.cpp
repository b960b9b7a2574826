/*
 * Lets a developer change a run from the keyboard. Each frame, Update goes on only in a
 * development run with a live player entity, then reads the keys. E, M and X make new entities at
 * the player's position and leave the rest to the game's systems, while L writes to the player's
 * health directly. GodMode and FastGame are flags that keep their state between frames.
 */
#include "game/core/DebugManager.h"

#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/core/WeaponComponents.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::World;

namespace {

// A pick-up the player's collector takes at once: no magnet resists it.
Entity NewPickupAt(World& world, const EcsTransform& where)
{
    const Entity item = world.NewEntity();
    world.GetPool<EcsTransform>().Replace(item, where);
    world.GetPool<Collectable>().Replace(item, {});
    world.GetPool<Magnetizable>().Replace(item, Magnetizable {false, 0.0f});
    return item;
}

EcsTransform PositionOf(World& world, Entity player)
{
    // Only the position is taken over; everything else in the transform keeps its default, as does
    // the position when the player has no transform.
    EcsTransform where;
    if (const EcsTransform* pose = world.GetPool<EcsTransform>().TryGet(player))
        where.Position = pose->Position;
    return where;
}

} // namespace

void DebugManager::OnAuthoring() { Player = Object().GetComponent<InjectEntity>(); }

void DebugManager::Awake() { EcsInjector::AddInjection(this); }

void DebugManager::OnDestroy() { EcsInjector::RemoveInjection(this); }

bool DebugManager::IsDevelopmentRun() const
{
    const auto* platform = GetRuntime().GetService<Engine::Platform>();
    // Without a platform service the run counts as an ordinary one, and the keys stay off.
    return platform && platform->IsDevelopmentBuild();
}

Entity DebugManager::PlayerEntity() const
{
    Entity player = Engine::Ecs::NullEntity;
    // The order matters: the pointer is tested before Player->Entity is read, and the world is
    // asked for only once it is known to exist. A failed Unpack gives NullEntity, whatever it left
    // in player.
    if (!Player || !EcsWorlds::Exists() || !EcsWorlds::Game().Unpack(Player->Entity, player))
        return Engine::Ecs::NullEntity;
    return player;
}

void DebugManager::Update()
{
    if (!IsDevelopmentRun())
        return;
    const Entity player = PlayerEntity();
    if (player == Engine::Ecs::NullEntity)
        return;
    // Keys come before the GodMode test, so pressing G starts or stops the heals in the same
    // frame.
    ReadKeys(player);
    if (GodMode)
        DropHeal(player);
}

void DebugManager::ReadKeys(Entity player)
{
    const auto* input = GetRuntime().GetService<Engine::InputState>();
    // Leaves only the key reading; a GodMode already on still drops its heal this frame.
    if (!input)
        return;
    using Engine::Key;
    // The tests are independent, so several keys going down in one frame all take effect.
    if (input->KeyDown(Key::E))
        DropExperience(player);
    if (input->KeyDown(Key::G))
        GodMode = !GodMode;
    if (input->KeyDown(Key::Q))
        FastGame = !FastGame;
    if (input->KeyDown(Key::M))
        DropMoney(player);
    if (input->KeyDown(Key::L))
        Hurt(player);
    if (input->KeyDown(Key::X))
        Explode(player);
}

void DebugManager::DropExperience(Entity player)
{
    World& world = EcsWorlds::Game();
    const Entity gem = NewPickupAt(world, PositionOf(world, player));
    // Large against the curve: passing level 10 takes (9 * 10 + 50) * 10 + 100 = 1500, so one gem
    // is worth over three times that.
    world.GetPool<ExperienceItem>().Replace(gem, ExperienceItem {.Value = 5000});
}

void DebugManager::DropMoney(Entity player)
{
    World& world = EcsWorlds::Game();
    const Entity coin = NewPickupAt(world, PositionOf(world, player));
    world.GetPool<MoneyItem>().Replace(coin, MoneyItem {.Value = 500});
}

void DebugManager::Hurt(Entity player)
{
    // Sets the health instead of subtracting from it: a Max of 80 gives 8 however much was left,
    // and pressing again changes nothing more.
    if (Health* health = EcsWorlds::Game().GetPool<Health>().TryGet(player))
        health->Current = health->Max * 0.1f;
}

void DebugManager::Explode(Entity player)
{
    World& world = EcsWorlds::Game();
    const Entity blast = world.NewEntity();
    world.GetPool<EcsTransform>().Replace(blast, PositionOf(world, player));
    world.GetPool<Explosion>().Replace(blast, Explosion {.Range = 15.0f,
                                                         .Impulse = 4.0f,
                                                         .Damage = {200.0f, 300.0f},
                                                         .Shaking = 0.3f,
                                                         .Visible = true,
                                                         .ExplosionSound = nullptr,
                                                         .ExplosionSoundPitch = 0.0f});
}

void DebugManager::DropHeal(Entity player)
{
    World& world = EcsWorlds::Game();
    const EcsTransform* pose = world.GetPool<EcsTransform>().TryGet(player);
    // Takes the player's whole transform, where the other pick-ups take only its position.
    const Entity heal = NewPickupAt(world, pose ? *pose : EcsTransform {});
    world.GetPool<Heal>().Replace(heal, Heal {100.0f});
}

} // namespace Zelvorin::Vostremar
