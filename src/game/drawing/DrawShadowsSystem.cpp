// The cap is the smaller of 1,000 and the renderer's capacity, so a renderer authored with
// fewer records still never sees its buffer overrun. Without a profile (a scene built without
// one) shadows are drawn: that is the profile's own default. Switched off, nothing is written;
// a renderer still showing shadows is handed one empty set so that no stale shadows stay on
// the ground.
#include "game/drawing/DrawShadowsSystem.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/ParticlesSystems.h"
#include "game/drawing/DrawFormulas.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;

namespace {

// Added to the caster's own position, so the shadow lies just over the surface instead of
// flickering in the same plane with it. A caster off the ground takes its shadow up with it.
constexpr glm::vec3 AboveGround {0.0f, 0.01f, 0.0f};
constexpr glm::vec3 FlatOnGround {90.0f, 0.0f, 0.0f};

// Null stands both for no ParticlesSystems and for no shadow renderer, so callers have one case to
// handle.
Engine::ParticleRenderer* ShadowsOf(const ParticlesSystems* particles) { return particles ? particles->Shadows : nullptr; }

} // namespace

void DrawShadowsSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    // The two filters differ only in Dead, so a caster matches one or the other and never gets two
    // shadows in a frame.
    _living = &_world->GetFilter(Engine::Ecs::Inc<EcsTransform, Shadow> {}, Engine::Ecs::Exc<Dead> {});
    _dying = &_world->GetFilter(Engine::Ecs::Inc<EcsTransform, Shadow, Dead> {});
    _gameData = injector.Get<GameData>();
    _particles = injector.Get<ParticlesSystems>();
    _player.Inject(injector);
}

// Inject has to come first: until then _particles is null and the batch would be set up for no
// renderer.
void DrawShadowsSystem::Init(Engine::Ecs::Systems&) { _batch.Allocate(ShadowsOf(_particles)); }

// Asked again on each Run, so a changed setting takes effect on the next frame.
bool DrawShadowsSystem::ShadowsEnabled() const { return !_gameData || _gameData->ShadowsEnabled; }

void DrawShadowsSystem::Run(Engine::Ecs::Systems&)
{
    if (!ShadowsEnabled()) {
        ClearShown();
        return;
    }
    // Worked out once and given to both fills, so living and dying casters fade from the same
    // darkness.
    const float baseAlpha = DrawFormulas::ShadowBaseAlpha(IsLinearColorSpace(_particles));
    const std::optional<glm::vec3> player = _player.Position();
    // Begin has to precede both fills, which write into the batch, and HandOver has to follow
    // them. When space runs out, it is the fading shadows that are left out.
    _batch.Begin(ShadowsOf(_particles));
    FillLiving(player, baseAlpha);
    if (!IsFull())
        FillDying(player, baseAlpha);
    _batch.HandOver();
}

void DrawShadowsSystem::ClearShown()
{
    Engine::ParticleRenderer* renderer = ShadowsOf(_particles);
    // The count is still that of the last set handed over. After the empty set below it is zero,
    // so later frames with shadows off stop here.
    if (!renderer || _batch.Count() == 0)
        return;
    _batch.Begin(renderer);
    _batch.HandOver();
}

void DrawShadowsSystem::FillLiving(const std::optional<glm::vec3>& player, float baseAlpha)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& shadows = _world->GetPool<Shadow>();
    const glm::u8vec4 color = Engine::ToColor32({0.0f, 0.0f, 0.0f, baseAlpha});
    for (Entity caster : _living->Each()) {
        // Tested before Next takes a record, so the caster that would be number 1,001 ends the
        // loop.
        if (IsFull())
            return;
        const glm::vec3& position = transforms.Get(caster).Position;
        if (!DrawFormulas::IsNearPlayer(player, position))
            continue;
        Engine::Particle& particle = _batch.Next();
        particle.Position = position + AboveGround;
        particle.RotationDegrees = FlatOnGround;
        particle.Color = color;
        // One number fills all three axes: a Size of 1.5 becomes (1.5, 1.5, 1.5).
        particle.Size = glm::vec3(shadows.Get(caster).Size);
    }
}

void DrawShadowsSystem::FillDying(const std::optional<glm::vec3>& player, float baseAlpha)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& shadows = _world->GetPool<Shadow>();
    auto& deaths = _world->GetPool<Dead>();
    for (Entity caster : _dying->Each()) {
        if (IsFull())
            return;
        const glm::vec3& position = transforms.Get(caster).Position;
        if (!DrawFormulas::IsNearPlayer(player, position))
            continue;
        const Dead& dead = deaths.Get(caster);
        // Depends on this caster's own Time and Duration, so the colour is packed inside the loop,
        // not once before it as for the living.
        const float alpha = DrawFormulas::DyingShadowAlpha(baseAlpha, dead.Time, dead.Duration);
        Engine::Particle& particle = _batch.Next();
        particle.Position = position + AboveGround;
        particle.RotationDegrees = FlatOnGround;
        particle.Color = Engine::ToColor32({0.0f, 0.0f, 0.0f, alpha});
        particle.Size = glm::vec3(shadows.Get(caster).Size);
    }
}

} // namespace Zelvorin::Vostremar
