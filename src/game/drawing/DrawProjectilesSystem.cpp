/*
 * Turns each projectile entity into one particle whose colour and size follow its progress through
 * the flight. Converting a rotation to degrees is remembered between frames in a table indexed by
 * entity, so a projectile that keeps its heading is not converted again. Init sizes that table
 * from the batch, so it must run before Run.
 */
#include "game/drawing/DrawProjectilesSystem.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/WeaponComponents.h"
#include "game/drawing/DrawFormulas.h"

#include <bit>
#include <cstring>

namespace Zelvorin::Vostremar {

namespace {

Engine::ParticleRenderer* Bullets(const ParticlesSystems* particles) { return particles ? particles->Bullets : nullptr; }

} // namespace

void DrawProjectilesSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _projectiles = &_world->GetFilter(Engine::Ecs::Inc<EcsTransform, Projectile> {});
    _particles = injector.Get<ParticlesSystems>();
}

void DrawProjectilesSystem::Init(Engine::Ecs::Systems&)
{
    _batch.Allocate(Bullets(_particles));
    // The size is rounded up to a power of two because TurnOf picks a place by masking: a capacity
    // of 1000 gives 1024 places.
    _headings.assign(_batch.Capacity() > 0 ? std::bit_ceil(_batch.Capacity()) : 0u, Heading {});
}

// The rotation is the key, compared bit for bit (a rotation that differs only in a zero's sign
// is worked out anew), so whatever entity last used a place, the turn read back is right.
const glm::vec3& DrawProjectilesSystem::TurnOf(Engine::Ecs::Entity entity, const glm::quat& rotation)
{
    // With 1024 places, entities 5 and 1029 share place 5; they then overwrite each other's entry,
    // which costs a conversion but not correctness.
    Heading& heading = _headings[static_cast<std::size_t>(entity) & (_headings.size() - 1)];
    if (!heading.Known || std::memcmp(&heading.Rotation, &rotation, sizeof(glm::quat)) != 0) {
        heading.Known = true;
        heading.Rotation = rotation;
        heading.Degrees = DrawFormulas::ProjectileRotation(rotation);
    }
    // The reference points into the table and a later call may overwrite it, so copy the value at
    // once, as Run does.
    return heading.Degrees;
}

void DrawProjectilesSystem::Run(Engine::Ecs::Systems&)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& projectiles = _world->GetPool<Projectile>();
    _batch.Begin(Bullets(_particles));
    for (Engine::Ecs::Entity entity : _projectiles->Each()) {
        if (_batch.IsFull())
            break;
        const EcsTransform& transform = transforms.Get(entity);
        const Projectile& projectile = projectiles.Get(entity);
        const float progress = DrawFormulas::FlightProgress(projectile.Time, projectile.Duration);
        Engine::Particle& particle = _batch.Next();
        particle.Position = transform.Position;
        particle.RotationDegrees = TurnOf(entity, transform.Rotation);
        particle.Color = Engine::ToColor32(DrawFormulas::ProjectileColor(projectile.Visual, progress));
        particle.Size = DrawFormulas::ProjectileSize(projectile.Visual, progress);
    }
    _batch.HandOver();
}

} // namespace Zelvorin::Vostremar
