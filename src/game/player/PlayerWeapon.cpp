/*
 * Mounts weapons on the character and keeps the player's Shooter pointing at the mounted copy.
 * Requests from the ECS world and the start weapon both end in Select, which raises the weapon's
 * level, swaps the model and then updates the player entity. The start weapon is mounted by a
 * routine that calls Select directly rather than through a request.
 */
#include "game/player/PlayerWeapon.h"

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/core/BaseWeapon.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/GameWeapons.h"
#include "game/core/RequestComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/player/PlayerProvider.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

namespace {

// Walks from the object itself towards the root and returns the nearest one carrying a
// PlayerProvider, or null.
Engine::SceneObject* FindUp(Engine::SceneObject* object)
{
    for (; object; object = object->Parent())
        if (object->GetComponent<PlayerProvider>())
            return object;
    return nullptr;
}

} // namespace

void PlayerWeapon::OnAuthoring()
{
    // A provider above the mount wins; the scene-wide search only serves a mount placed outside
    // the character.
    Engine::SceneObject* owner = FindUp(&Object());
    PlayerProvider = owner ? owner->GetComponent<Vostremar::PlayerProvider>() : GetScene().FindFirst<Vostremar::PlayerProvider>();
}

void PlayerWeapon::Awake() { EcsInjector::AddInjection(this); }

void PlayerWeapon::OnDestroy() { EcsInjector::RemoveInjection(this); }

// Carries out the weapon requests of this frame in the order they were made.
void PlayerWeapon::Update()
{
    if (!EcsWorlds::Exists())
        return;
    auto& world = EcsWorlds::Game();
    auto& requests = world.GetPool<SelectWeaponRequest>();
    for (Engine::Ecs::Entity request : world.GetFilter(Engine::Ecs::Inc<SelectWeaponRequest> {}).Each()) {
        // The pointer is copied out before the request entity, and its record with it, is deleted.
        BaseWeapon* weapon = requests.Get(request).Weapon;
        world.DelEntity(request);
        if (weapon)
            Select(*weapon);
    }
}

void PlayerWeapon::Select(BaseWeapon& weapon)
{
    // The level rises even if the weapon is already mounted or turns out to have no model. With a
    // maximum of 5, level 4 becomes 5 and stays there on later picks.
    weapon.SessionLevel = std::min(weapon.SessionLevel + 1, weapon.MaxSessionLevel);
    if (&weapon == Current)
        return;
    // Returning here leaves the previous weapon mounted, since neither Current nor the old copy
    // has been touched yet.
    if (!weapon.SceneObject) {
        Engine::Log::Error("Weapon {0} has no model template; it cannot be mounted", weapon.Object().Name());
        return;
    }
    if (_currentWeaponVisual.IsAlive())
        GetScene().Destroy(_currentWeaponVisual);
    _currentWeaponVisual = {};

    Engine::SceneObject& copy = GetScene().Instantiate(weapon.SceneObject, &Object());
    copy.GetTransform().SetLocalPosition(weapon.WeaponRecord.Offset);
    copy.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.SetActive(true);
    _currentWeaponVisual = copy.Handle();

    auto& world = EcsWorlds::Game();
    Engine::Ecs::Entity player = Engine::Ecs::NullEntity;
    // The model is mounted even when the player entity does not exist or is dead; only the Shooter
    // update is skipped.
    if (PlayerProvider && world.Unpack(PlayerProvider->Entity(), player) && world.IsEntityAlive(player)) {
        const auto* inject = copy.GetComponent<InjectEntity>();
        Shooter& shooter = world.GetPool<Shooter>().Obtain(player);
        shooter.HasWeapon = true;
        // A copy without InjectEntity clears the reference, so the Shooter does not go on naming
        // the previous weapon's entity.
        shooter.WeaponEntity = inject ? inject->Entity : Engine::Ecs::PackedEntity {};
    }
    // The weapon mounted at the start is no change; every later one is.
    if (Current)
        if (auto* session = GetScene().FindFirst<GameSession>())
            session->WeaponChanges += 1;
    // Assigned after the change count above, which needs the previous value to recognise the first
    // mount.
    Current = &weapon;
    StartRoutine(SetupSize(copy.Handle()));
}

// Takes a handle because another Select may destroy the copy before the frame ends; the scale is
// then left alone.
Engine::Routine PlayerWeapon::SetupSize(Engine::ObjectHandle copy)
{
    co_await Engine::EndOfFrame {};
    if (Engine::SceneObject* object = copy.Get())
        object->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void PlayerWeaponInitializer::OnAuthoring()
{
    _gameData = GetScene().FindFirst<Vostremar::GameData>();
    _gameWeapons = GetScene().FindFirst<Vostremar::GameWeapons>();
    _playerWeapon = GetScene().FindFirst<Vostremar::PlayerWeapon>();
}

void PlayerWeaponInitializer::Start() { StartRoutine(MountStartWeapon()); }

Engine::Routine PlayerWeaponInitializer::MountStartWeapon()
{
    co_await Engine::NextFrame {};
    if (!_gameWeapons || !_playerWeapon) {
        Engine::Log::Error("The start weapon cannot be mounted: the scene has no weapon catalogue or mount");
        co_return;
    }
    // An id of -1 stands for no choice when the scene has no profile.
    BaseWeapon* weapon = _gameWeapons->StartWeapon(_gameData ? _gameData->StartWeaponId : -1);
    if (!weapon)
        co_return;
    weapon->SelectWeapon();
    _playerWeapon->Select(*weapon);
}

} // namespace Zelvorin::Vostremar
