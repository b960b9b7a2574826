// The visible blast is an engine effect emitter on a short-lived object of its own, placed at
// the centre and destroyed after five seconds, rather than a copy of a particle renderer: the
// engine plays the burst once when the object starts. Without the scene's particle systems
// (an authoring fault) the blast is applied unseen and the fault reported once.
#include "game/weapons/UpdateExplosionSystem.h"

#include "engine/log/Log.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FastDistance.h"
#include "game/core/SoundManager.h"
#include "game/core/CameraShaker.h"
#include "game/core/EnemyComponents.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/PlayerComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/core/UpgradeLevels.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

namespace {

constexpr glm::vec4 BlastColor {1.0f, 0.55f, 0.15f, 1.0f};

void ReportMissingEffect()
{
    Engine::Log::ErrorOnce("weapons.explosion-without-particles",
                           "A visible explosion found no particle systems in the scene; it is not shown");
}

} // namespace

// The edge itself is outside: with range 5 a target exactly 5 away along one axis passes the
// inclusive axis test, but its squared distance 25 is not below 25.
bool UpdateExplosionSystem::InRange(const glm::vec3& centre, const glm::vec3& target, float range)
{
    return FastDistance::Check(centre, target, range);
}

void UpdateExplosionSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _explosions = &_world->GetFilter(Inc<EcsTransform, Explosion> {});
    // An enemy needs all four components to be hit, so one without a RigidbodyRef takes no damage
    // either, not just no push.
    _enemies = &_world->GetFilter(Inc<EcsTransform, Enemy, Health, RigidbodyRef> {});
    // Run copes with the effect, shake and sound services being null: each is tested before use
    // and its part of the blast left out.
    _particlesSystems = injector.Get<ParticlesSystems>();
    _cameraShaker = injector.Get<CameraShaker>();
    _soundManager = injector.Get<SoundManager>();
    _gameUpgrades = injector.Get<GameUpgrades>();
}

void UpdateExplosionSystem::Run(Systems&)
{
    // Worked out once per run, so all blasts of one frame use the same factor: damage upgrade
    // level 3 gives 1 + 0.2 * 3 = 1.6.
    const float damageFactor = 1.0f + 0.2f * static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::DamageUpgrade));
    auto& poses = _world->GetPool<EcsTransform>();
    auto& explosions = _world->GetPool<Explosion>();
    for (Entity entity : _explosions->Each()) {
        const Explosion explosion = explosions.Get(entity);
        Apply(explosion, poses.Get(entity).Position, damageFactor);
        // An Explosion is a request for one blast. Left alive, its entity would match the filter
        // again on the next run and hurt the same enemies once more.
        _world->DelEntity(entity);
    }
}

// Shows, shakes and sounds first, then walks all enemies and tests each one's distance. There is
// no falloff: an enemy near the edge draws from the same damage span as one at the centre.
void UpdateExplosionSystem::Apply(const Explosion& explosion, const glm::vec3& centre, float damageFactor)
{
    if (explosion.Visible)
        ShowEffect(explosion, centre);
    if (_cameraShaker)
        _cameraShaker->Shake(explosion.Shaking);
    if (explosion.ExplosionSound && _soundManager)
        _soundManager->Play(explosion.ExplosionSound, centre, explosion.ExplosionSoundPitch);

    auto& poses = _world->GetPool<EcsTransform>();
    auto& healths = _world->GetPool<Health>();
    auto& bodies = _world->GetPool<RigidbodyRef>();
    const float range = explosion.Range;
    for (Entity enemy : _enemies->Each()) {
        if (!InRange(centre, poses.Get(enemy).Position, range))
            continue;
        // The reference can resolve to no body. Such an enemy is not pushed but still loses health
        // below.
        if (Engine::Rigidbody* body = bodies.Get(enemy).Value.Get())
            body->AddExplosionImpulse(explosion.Impulse, centre, range, 0.0f);
        // Each enemy in range gets its own draw: a span of 10 to 20 that yields 15 costs 24 health
        // at factor 1.6. Current may fall below zero, as nothing is clamped here.
        healths.Get(enemy).Current -= Engine::Random::Game().Range(explosion.Damage.x, explosion.Damage.y) * damageFactor;
    }
}

void UpdateExplosionSystem::ShowEffect(const Explosion& explosion, const glm::vec3& centre)
{
    if (!_particlesSystems) {
        ReportMissingEffect();
        return;
    }
    Engine::Scene& scene = _particlesSystems->GetScene();
    Engine::SceneObject& blast = scene.CreateObject("Explosion");
    blast.GetTransform().SetPosition(centre);
    auto& emitter = blast.AddComponent<Engine::EffectEmitter>();
    emitter.Effect.Kind = Engine::EffectKind::ExplosionBurst;
    emitter.Effect.Position = centre;
    emitter.Effect.Color = BlastColor;
    // Range 5 is drawn at scale 1. Range 1 would give 0.2 and is raised to 0.4, range 40 would
    // give 8 and is cut to 6. Only the look is clamped; the damage uses the authored range.
    emitter.Effect.Scale = std::clamp(explosion.Range / 5.0f, 0.4f, 6.0f);
    emitter.Effect.Seed = ++_effectCount; // the look varies; the game's random draws do not
    // The burst plays when the object starts, so the emitter has to be fully set up before this
    // call.
    scene.Birth(blast);
    scene.Destroy(blast, EffectLifeSeconds);
}

} // namespace Zelvorin::Vostremar
