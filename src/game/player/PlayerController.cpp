/*
 * Finds the character's parts at authoring and changes the character's state mostly through
 * components in the ECS world. A new Heal entity opens the run, Dead and Lose carry out an instant
 * death, and Explosion entities accompany a revival. Both the death and the revival go through
 * PlayerEntity first and leave the world untouched when it fails. The injector registration made
 * in Awake is undone in OnDestroy, so the two must stay paired.
 */
#include "game/player/PlayerController.h"

#include "engine/scene/Collider.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameSession.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/ShooterProvider.h"
#include "game/core/WeaponComponents.h"
#include "game/player/PlayerCameraController.h"
#include "game/player/PlayerInputManager.h"
#include "game/player/PlayerProvider.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;

namespace {

// All four parts are 0, unlike the identity rotation used in Restart, whose first part, w, is 1.
constexpr glm::quat ZeroRotation {0.0f, 0.0f, 0.0f, 0.0f};

void SpawnExplosion(const glm::vec3& position, float range, float impulse, glm::vec2 damage)
{
    auto& world = EcsWorlds::Game();
    const Entity entity = world.NewEntity();
    world.GetPool<EcsTransform>().Replace(entity, {position, ZeroRotation, glm::vec3(0.0f)});
    world.GetPool<Explosion>().Replace(entity, Explosion {range, impulse, damage, 0.0f, false, nullptr, 0.0f});
}

} // namespace

void PlayerController::OnAuthoring()
{
    Engine::Scene& scene = GetScene();
    PlayerInputManager = scene.FindFirst<Vostremar::PlayerInputManager>();
    PlayerCameraController = scene.FindFirst<Vostremar::PlayerCameraController>();
    PlayerProvider = scene.FindFirst<Vostremar::PlayerProvider>();
    ShooterProvider = scene.FindFirst<Vostremar::ShooterProvider>();
    PlayerLight = scene.FindFirst<Vostremar::PlayerLight>();
}

// Alive here means that the entity exists in the world, not that it lacks Dead: Restart relies on
// this to find a character that has died. The caller may use the entity only when the result is
// true.
bool PlayerController::PlayerEntity(Entity& entity) const
{
    if (!PlayerProvider || !EcsWorlds::Exists())
        return false;
    auto& world = EcsWorlds::Game();
    return world.Unpack(PlayerProvider->Entity(), entity) && world.IsEntityAlive(entity);
}

void PlayerController::Awake() { EcsInjector::AddInjection(this); }

void PlayerController::OnDestroy() { EcsInjector::RemoveInjection(this); }

void PlayerController::Start() { StartRoutine(HealOnFirstFrame()); }

Engine::Routine PlayerController::HealOnFirstFrame()
{
    // The heal is created only after this wait, at the position the character has by then.
    co_await Engine::EndOfFrame {};
    auto& world = EcsWorlds::Game();
    const Entity heal = world.NewEntity();
    world.GetPool<Heal>().Replace(heal, {1000.0f});
    world.GetPool<Collectable>().Replace(heal, {});
    world.GetPool<Magnetizable>().Replace(heal, {false, 0.0f});
    world.GetPool<EcsTransform>().Replace(heal, {GetTransform().Position(), ZeroRotation, glm::vec3(0.0f)});
}

void PlayerController::InstantDeath()
{
    // Set before the entity is looked up, so the offer counts as used even when there is no player
    // entity.
    if (auto* session = GetScene().FindFirst<GameSession>())
        session->OneMoreAttempt = true;
    Entity player = Engine::Ecs::NullEntity;
    if (!PlayerEntity(player))
        return;
    auto& world = EcsWorlds::Game();
    // Subtracting the maximum leaves 0 or less as long as Current does not exceed it: 80 of 125
    // becomes -45.
    if (Health* health = world.GetPool<Health>().TryGet(player))
        health->Current -= health->Max;
    Dead& dead = world.GetPool<Dead>().Obtain(player);
    dead.Time = 0.1f;
    dead.Duration = 0.1f;
    const Entity lose = world.NewEntity();
    world.GetPool<Lose>().Replace(lose, {true});
}

void PlayerController::Restart()
{
    Entity player = Engine::Ecs::NullEntity;
    if (!PlayerEntity(player))
        return;
    auto& world = EcsWorlds::Game();
    if (Health* health = world.GetPool<Health>().TryGet(player))
        health->Current = health->Max;
    // Without this, filters that exclude Dead, such as the one in ControlsHintSystem, would keep
    // passing over the revived character.
    world.GetPool<Dead>().Del(player);
    Object().SetActive(true);
    if (const Visual* visual = world.GetPool<Visual>().TryGet(player))
        if (Engine::SceneObject* root = visual->Root.Get()) {
            root->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            root->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        }
    if (PlayerCollider)
        PlayerCollider->SetColliderEnabled(true);
    const glm::vec3 position = GetTransform().Position();
    // Both blasts share one centre, so the core with range 5 lies inside the push with range 20.
    SpawnExplosion(position, 20.0f, 20.0f, {50.0f, 100.0f});
    SpawnExplosion(position, 5.0f, 5.0f, {500.0f, 1000.0f});
}

} // namespace Zelvorin::Vostremar
