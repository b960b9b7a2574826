// The crate's weapon is drawn again while it is the weapon in hand. A catalogue whose only
// drawable weapon is the one in hand would make that loop endless, so after MaxWeaponDraws
// tries the crate takes the first drawable weapon not in hand, and with none the turn places
// nothing (as a skipped turn does).
#include "game/items/LevelSpawnSystem.h"

#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/ArrayEx.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "foundation/Utilities/VectorUtils.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameSession.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/items/PlayerLink.h"
#include "game/core/GameWeapons.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

namespace {

// Level items lie flat: rotation and scale are all zero, as the drawing expects.
EcsTransform ItemTransform(const glm::vec3& position)
{
    EcsTransform transform;
    transform.Position = position;
    transform.Rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    transform.Scale = glm::vec3(0.0f);
    return transform;
}

} // namespace

void LevelSpawnSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameSession = injector.Get<GameSession>();
    _gameWeapons = injector.Get<GameWeapons>();
    _spawners = &_world->GetFilter(Inc<LevelSpawner> {});
}

// Turns count from 1, so turns 1 to 5 give kinds 0 to 4 and turn 6 starts again at 0. The added 5
// keeps the result in range below turn 1 too: turn 0 gives -1, then 4. The cast relies on
// LevelItemKind running from 0 to 4 in the order of the cycle.
LevelItemKind LevelSpawnSystem::KindOfTurn(int turn)
{
    const int kind = ((turn - 1) % 5 + 5) % 5;
    return static_cast<LevelItemKind>(kind);
}

// Tiers outside 1 to 4 get plain white.
glm::vec4 LevelSpawnSystem::TierColor(int tier)
{
    switch (tier) {
    case 1: return {0.0f, 1.0f, 0.0f, 1.0f};
    case 2: return {0.0f, 0.75f, 1.0f, 1.0f};
    case 3: return {1.0f, 0.0f, 1.0f, 1.0f};
    case 4: return {1.0f, 117.5f / 255.0f, 2.0f / 255.0f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// Picks a random direction around `centre` and goes `distance` along it in the ground plane. The y
// of the 2D direction becomes world z, and the height of `centre` is kept.
glm::vec3 LevelSpawnSystem::GetPosition(const glm::vec3& centre, float distance)
{
    const float degrees = Engine::Random::Game().Range(0.0f, 360.0f);
    const glm::vec2 direction = VectorUtils::DegreeToVector2(degrees);
    return {centre.x + direction.x * distance, centre.y, centre.z + direction.y * distance};
}

void LevelSpawnSystem::Run(Engine::Ecs::Systems&)
{
    // Looked up again on each run and kept in a member because SpawnWeaponCrate needs it to find
    // the weapon in hand.
    _player = PlayerLink::FindPlayer(*_world);
    Engine::SceneObject* playerObject = PlayerLink::PlayerObject(*_world, _player);
    if (!playerObject || !_gameSession)
        return; // timers keep their values until the player is back
    const float deltaSeconds = _gameSession->GetTime().DeltaTime();
    const glm::vec3 playerPosition = playerObject->GetTransform().Position();
    auto& spawners = _world->GetPool<LevelSpawner>();
    for (Entity entity : _spawners->Each()) {
        LevelSpawner& spawner = spawners.Get(entity);
        // Time past zero is dropped, not carried over: with 0.010 s left, a step of 0.016 s gives
        // 0 and the next wait starts at its full length. A spawner therefore takes at most one
        // turn a frame, however long the step was.
        spawner.SpawnedTime = std::max(spawner.SpawnedTime - deltaSeconds, 0.0f);
        if (spawner.SpawnedTime > FloatEpsilon::Smallest)
            continue;
        TakeTurn(spawner, playerPosition);
    }
}

// Takes one turn: counts it, restarts the timer and, unless the turn is skipped, places one item.
// It has read all it needs from `spawner` before an entity is created, because creating one may
// move the storage the reference points into; keep any further use of it above the spawn calls.
void LevelSpawnSystem::TakeTurn(LevelSpawner& spawner, const glm::vec3& playerPosition)
{
    Engine::Random& random = Engine::Random::Game();
    // Raised before KindOfTurn reads it, so the first turn is number 1. The timer is also
    // restarted before the chance to skip, so a skipped turn costs a full wait.
    spawner.SpawnedItemsCount += 1;
    spawner.SpawnedTime = random.Range(spawner.SpawnTimeout.x, spawner.SpawnTimeout.y);
    if (random.Value() < SkipChance)
        return; // the turn still counts: its kind is skipped in the cycle
    const float distance = random.Range(spawner.SpawnRange.x, spawner.SpawnRange.y);
    const LevelItemKind kind = KindOfTurn(spawner.SpawnedItemsCount);
    if (kind == LevelItemKind::WeaponCrate) {
        SpawnWeaponCrate(playerPosition, distance); // the weapon is drawn before the point
        return;
    }
    SpawnItem(kind, GetPosition(playerPosition, distance));
}

void LevelSpawnSystem::SpawnItem(LevelItemKind kind, const glm::vec3& position)
{
    // The session is not null here, because Run returns early without one.
    const float now = _gameSession->GetTime().RealtimeSinceStart();
    const Entity item = _world->NewEntity();
    _world->GetPool<EcsTransform>().Replace(item, ItemTransform(position));
    _world->GetPool<Collectable>().Replace(item, Collectable {});
    switch (kind) {
    // The med kit works through its Heal component: ApplyHeal in CollectSystem reads Heal and
    // never looks at MedKit.
    case LevelItemKind::MedKit:
        _world->GetPool<Magnetizable>().Replace(item, Magnetizable {false, 0.0f});
        _world->GetPool<Shadow>().Replace(item, Shadow {1.0f});
        _world->GetPool<MedKit>().Replace(item, MedKit {});
        _world->GetPool<Heal>().Replace(item, Heal {50.0f});
        break;
    case LevelItemKind::Magnet:
        _world->GetPool<Magnetizable>().Replace(item, Magnetizable {true, 0.5f});
        _world->GetPool<Shadow>().Replace(item, Shadow {1.0f});
        _world->GetPool<MagnetItem>().Replace(item, MagnetItem {now});
        break;
    case LevelItemKind::Dynamite:
        _world->GetPool<Magnetizable>().Replace(item, Magnetizable {true, 0.0f});
        _world->GetPool<Shadow>().Replace(item, Shadow {1.0f});
        _world->GetPool<DynamiteItem>().Replace(item, DynamiteItem {now});
        break;
    case LevelItemKind::Clock:
        _world->GetPool<Magnetizable>().Replace(item, Magnetizable {true, 0.0f});
        _world->GetPool<Shadow>().Replace(item, Shadow {1.0f});
        _world->GetPool<ClockItem>().Replace(item, ClockItem {now});
        break;
    case LevelItemKind::WeaponCrate:
        break; // placed by SpawnWeaponCrate
    }
}

void LevelSpawnSystem::SpawnWeaponCrate(const glm::vec3& playerPosition, float distance)
{
    // Drawn before anything is created, so a turn without a suitable weapon leaves no model and no
    // entity behind.
    BaseWeapon* weapon = DrawCrateWeapon(PlayerLink::CurrentWeapon(*_world, _player));
    if (!weapon)
        return;
    const glm::vec3 position = GetPosition(playerPosition, distance);
    WeaponItem crate;
    crate.InitialTime = _gameSession->GetTime().RealtimeSinceStart();
    crate.Weapon = weapon;
    // A weapon without a SceneObject still gets a crate; it can be picked up as usual, only
    // without a model, and its handle keeps its default value.
    if (weapon->SceneObject) {
        Engine::SceneObject& model = weapon->Object().GetScene().Instantiate(weapon->SceneObject);
        // Switched on explicitly, so the copy shows whatever state its template is in.
        model.SetActive(true);
        model.GetTransform().SetPosition(position);
        // Kept as a handle and not as a pointer, so that TakeWeapon can find out later whether the
        // model still exists.
        crate.SceneObject = model.Handle();
    }
    const Entity item = _world->NewEntity();
    _world->GetPool<EcsTransform>().Replace(item, ItemTransform(position));
    _world->GetPool<Collectable>().Replace(item, Collectable {});
    _world->GetPool<Shadow>().Replace(item, Shadow {1.0f});
    _world->GetPool<WeaponItem>().Replace(item, crate);
    _world->GetPool<Magnetizable>().Replace(item, Magnetizable {true, 0.5f});
    _world->GetPool<Aura>().Replace(item, Aura {TierColor(weapon->Tier), 1.5f});
    // A crate also heals whoever collects it. ApplyHeal caps the result at the collector's Max, so
    // with 30 of 100 health the 500 brings it to 100.
    _world->GetPool<Heal>().Replace(item, Heal {500.0f});
}

// Returns a weapon other than `inHand`, or null if there is none to offer. With nothing in hand,
// the first weapon drawn is accepted.
BaseWeapon* LevelSpawnSystem::DrawCrateWeapon(const BaseWeapon* inHand)
{
    if (!_gameWeapons)
        return nullptr;
    for (int attempt = 0; attempt < MaxWeaponDraws; ++attempt) {
        std::vector<BaseWeapon*> drawn = _gameWeapons->GetRandomWeapons(1);
        ArrayEx::Shuffle(drawn);
        // The draw may be empty or hold a null entry; such a try is used up like one that gives
        // the weapon in hand.
        if (!drawn.empty() && drawn.front() && drawn.front() != inHand)
            return drawn.front();
    }
    // Asks for as many weapons as the catalogue holds, so that the request itself does not leave
    // out a drawable one.
    const int everyWeapon = static_cast<int>(_gameWeapons->AllWeapons.size());
    for (BaseWeapon* weapon : _gameWeapons->GetRandomWeapons(everyWeapon))
        if (weapon && weapon != inHand)
            return weapon;
    // SpawnWeaponCrate then places nothing, but the turn has already been counted and the timer
    // restarted, so the cycle moves on to the next kind.
    return nullptr;
}

} // namespace Zelvorin::Vostremar
