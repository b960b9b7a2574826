// The director tops the field up every frame rather than filling it at once: killed enemies are
// replaced a few per frame (at most a fiftieth of the count), like a wave that never lets up,
// and spent projectiles a tenth of the count per frame, so neither comes as a spike of
// creations in one frame.
#include "app/StressScenario.h"

#include "engine/scene/Random.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameWeapons.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"
#include "game/player/PlayerWeapon.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vostremar::App {

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

std::optional<Engine::Ecs::Entity> PlayerEntity()
{
    auto& filter = EcsWorlds::Game().GetFilter(Engine::Ecs::Inc<Player, EcsTransform> {});
    const Engine::Ecs::Entity first = filter.First();
    return first == Engine::Ecs::NullEntity ? std::nullopt : std::optional(first);
}

glm::vec2 Plane(const glm::vec3& v) { return {v.x, v.z}; }
glm::vec3 Ground(glm::vec2 v) { return {v.x, 0.0f, v.y}; }

// The weapon the player holds, whose projectile the director copies.
const Weapon* HeldWeapon(Engine::Ecs::World& world, Engine::Ecs::Entity player)
{
    const Shooter* shooter = world.GetPool<Shooter>().TryGet(player);
    Engine::Ecs::Entity weapon = Engine::Ecs::NullEntity;
    if (!shooter || !shooter->HasWeapon || !world.Unpack(shooter->WeaponEntity, weapon))
        return nullptr;
    return world.GetPool<Weapon>().TryGet(weapon);
}

} // namespace

glm::vec2 StressRingPoint(Engine::Random& random, glm::vec2 centre, float minimum, float maximum)
{
    const float angle = random.Range(0.0f, 6.2831853f);
    const float distance = random.Range(minimum, maximum);
    return centre + glm::vec2(std::sin(angle), std::cos(angle)) * distance;
}

std::vector<StressBody> StressHorde(const EnemyCatalogue& catalogue, int count, std::uint64_t seed)
{
    Engine::Random random(seed);
    std::vector<StressBody> horde;
    for (int i = 0; i < count; ++i) {
        const EnemyDefinition* enemy = catalogue.FindEnemy(std::string(StressMix[static_cast<std::size_t>(i) % StressMix.size()]));
        StressBody body;
        body.Start = StressRingPoint(random, glm::vec2(0.0f), StressCrowdRingMin, StressCrowdRingMax);
        if (enemy) {
            body.Radius = enemy->Radius;
            body.Mass = enemy->Mass;
            body.LinearDamping = enemy->LinearDamping;
            // A snork stands and leaps; in a walking horde it closes in at the default pace.
            body.Speed = enemy->Settings.MovementSpeed > 0.0f ? enemy->Settings.MovementSpeed : EnemySettings {}.MovementSpeed;
        }
        horde.push_back(body);
    }
    return horde;
}

void StressScenario::Start()
{
    if (Enemies)
        for (const std::string_view name : StressMix)
            _recipes.push_back(Enemies->MakeTemplate(std::string(name)));
    if (auto* waves = GetScene().FindFirst<EnemyWaveManager>()) {
        waves->StopAllRoutines();
        waves->SetEnabled(false);
    }
}

void StressScenario::PrepareRun()
{
    auto& world = EcsWorlds::Game();
    const auto player = PlayerEntity();
    auto* mount = GetScene().FindFirst<PlayerWeapon>();
    auto* weapons = GetScene().FindFirst<GameWeapons>();
    if (!player || !mount || !mount->Current || !weapons || !weapons->MinigunWeapon)
        return;
    mount->Select(*weapons->MinigunWeapon);
    // No level items: a magnet pick-up would pull every gem in.
    for (Engine::Ecs::Entity spawner : world.GetFilter(Engine::Ecs::Inc<LevelSpawner> {}).Each())
        world.DelEntity(spawner);
    // Room for twice the field (the dying, the shots and the drops of a moment come on top), so
    // that the busiest moment of a run grows no list of the world.
    world.Reserve(2 * static_cast<std::size_t>(Settings.Enemies + Settings.Gems + Settings.Projectiles) + 4096);
    GetScene().ReserveObjects(8 * static_cast<std::size_t>(Settings.Enemies) + 4096); // four objects an enemy
    AddFieldGems(Settings.Gems, Plane(world.GetPool<EcsTransform>().Get(*player).Position));
    _prepared = true;
}

void StressScenario::AddFieldGems(int count, glm::vec2 centre)
{
    auto& world = EcsWorlds::Game();
    for (int i = 0; i < count; ++i) {
        const glm::vec2 at = StressRingPoint(Engine::Random::Game(), centre, StressGemRingMin, StressGemRingMax);
        const Engine::Ecs::Entity gem = world.NewEntity();
        world.GetPool<EcsTransform>().Replace(gem, {Ground(at), glm::quat(1, 0, 0, 0), glm::vec3(1)});
        world.GetPool<Collectable>().Replace(gem, {});
        world.GetPool<Magnetizable>().Replace(gem, {false, 0.0f});
        world.GetPool<ExperienceItem>().Replace(gem, {10, 0.0f});
        world.GetPool<StressFieldGem>().Replace(gem, {});
    }
}

void StressScenario::KeepGemCount()
{
    // The bot walks to a pick-up when the horde lets it: a field gem it takes is laid out
    // again, on the ring around where the player is now.
    auto& world = EcsWorlds::Game();
    const auto player = PlayerEntity();
    if (!player)
        return;
    const auto lying = static_cast<int>(world.GetPool<StressFieldGem>().Count());
    const int missing = std::min(Settings.Gems - lying, std::max(1, Settings.Gems / 10));
    if (missing > 0)
        AddFieldGems(missing, Plane(world.GetPool<EcsTransform>().Get(*player).Position));
}

void StressScenario::KeepEnemyCount()
{
    auto& world = EcsWorlds::Game();
    const auto player = PlayerEntity();
    if (!player)
        return;
    const glm::vec2 centre = Plane(world.GetPool<EcsTransform>().Get(*player).Position);
    const auto alive = static_cast<int>(world.GetFilter(Engine::Ecs::Inc<Enemy> {}, Engine::Ecs::Exc<Dead> {}).Count());
    const int missing = std::min(Settings.Enemies - alive, std::max(1, Settings.Enemies / 50));
    for (int i = 0; i < missing && !_recipes.empty(); ++i) {
        const Engine::Template& recipe = _recipes[_next++ % _recipes.size()];
        if (!recipe)
            continue;
        Engine::SceneObject& enemy = recipe.Build(GetScene(), nullptr);
        enemy.GetTransform().SetPosition(
            Ground(StressRingPoint(Engine::Random::Game(), centre, StressCrowdRingMin, StressCrowdRingMax)));
        GetScene().Birth(enemy);
    }
}

void StressScenario::KeepProjectileCount()
{
    auto& world = EcsWorlds::Game();
    const auto player = PlayerEntity();
    const Weapon* weapon = player ? HeldWeapon(world, *player) : nullptr;
    if (!weapon)
        return;
    const glm::vec3 muzzle = world.GetPool<EcsTransform>().Get(*player).Position + glm::vec3(0.0f, 1.0f, 0.0f);
    const auto flying = static_cast<int>(world.GetFilter(Engine::Ecs::Inc<Projectile> {}).Count());
    const int missing = std::min(Settings.Projectiles - flying, std::max(1, Settings.Projectiles / 10));
    auto& random = Engine::Random::Game();
    for (int i = 0; i < missing; ++i) {
        const Engine::Ecs::Entity shot = world.NewEntity();
        const glm::quat heading = glm::angleAxis(random.Range(0.0f, 6.2831853f), glm::vec3(0.0f, 1.0f, 0.0f));
        world.GetPool<EcsTransform>().Replace(shot, {muzzle, heading, glm::vec3(0.0f)});
        world.GetPool<Projectile>().Replace(shot, weapon->Projectile);
    }
}

void StressScenario::KeepPlayerAlive()
{
    auto& world = EcsWorlds::Game();
    const auto player = PlayerEntity();
    if (!player)
        return;
    if (Health* health = world.GetPool<Health>().TryGet(*player))
        health->Current = health->Max;
    // Nor does it level up on the gems it picks up: each level's upgrade would make the weapon
    // kill faster, and the field would never settle.
    if (Experience* experience = world.GetPool<Experience>().TryGet(*player))
        experience->Current = 0.0f;
}

void StressScenario::ClearDrops()
{
    // The stand-still player would leave kills' drops lying for ever: the field would grow all
    // run, and with it what a frame costs, and the few it picks up would level it up now and
    // then. Removed in the walk, they go when it ends.
    auto& world = EcsWorlds::Game();
    for (Engine::Ecs::Entity drop : world.GetFilter(Engine::Ecs::Inc<Collectable> {}, Engine::Ecs::Exc<StressFieldGem> {}).Each())
        world.DelEntity(drop);
}

void StressScenario::Update()
{
    if (!EcsWorlds::Exists())
        return;
    if (!_prepared)
        PrepareRun();
    KeepPlayerAlive();
    if (!_prepared)
        return;
    KeepEnemyCount();
    KeepProjectileCount();
    KeepGemCount();
    ClearDrops();
}

void AddStressScenario(Engine::Runtime& runtime, const StressSettings& settings, const EnemyCatalogue& enemies)
{
    Engine::SceneObject& director = runtime.GetScene().CreateObject("StressScenario");
    auto& scenario = director.AddComponent<StressScenario>();
    scenario.Settings = settings;
    scenario.Enemies = &enemies;
    runtime.GetScene().Birth(director);
}

} // namespace Vostremar::App
