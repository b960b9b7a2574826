/*
 * Plays out hits and deaths by advancing the timers in the Damaged and Dead records. DamagedSystem
 * handles the flash and the push. DeathSystem alone advances a death's time and ends it, while
 * DeathVisualSystem only reads that time and turns it into a pose, so the two are linked by the
 * record and not by calls. Each system needs Inject before Run, since that sets its world and
 * filter.
 */
#include "game/enemies/HitSystems.h"

#include "engine/scene/Collider.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/CacheAhead.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"

#include <algorithm>
#include <vector>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

namespace {

void Tint(Visual& visual, const glm::vec4& color)
{
    Engine::MaterialPropertyBlock& block = visual.MaterialPropertyBlock;
    for (const auto& ref : visual.Renderers) {
        Engine::MeshRenderer* renderer = ref.Get();
        if (!renderer)
            continue;
        // The renderer's current block is fetched before the colour is set, so its other
        // properties survive the write back.
        renderer->GetPropertyBlock(block);
        block.SetColor("_Color", color);
        renderer->SetPropertyBlock(block);
    }
}

} // namespace

// At 1 this gives DamagedColor and at 0 white; 0.5 gives (1, 0.6, 0.6, 1).
glm::vec4 DamagedSystem::FlashColor(float fraction)
{
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    const glm::vec4 white {1.0f};
    return white + (DamagedColor - white) * t;
}

void DamagedSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _filter = &_world->GetFilter(Inc<Visual, Damaged, RigidbodyRef> {}, Exc<> {});
    _clock.Inject(injector);
}

void DamagedSystem::Run(Engine::Ecs::Systems&)
{
    auto& visuals = _world->GetPool<Visual>();
    auto& damages = _world->GetPool<Damaged>();
    auto& bodies = _world->GetPool<RigidbodyRef>();
    const float deltaTime = _clock.DeltaTime();
    const auto walk = _filter->Each();
    CacheAhead ahead(walk, damages, visuals, bodies);
    for (Entity entity : walk) {
        ahead.Step();
        Damaged& damaged = damages.Get(entity);
        damaged.AnimationTime = std::max(damaged.AnimationTime - deltaTime, 0.0f);
        // The countdown is lowered before tinting, so the last frame has a fraction of 0 and
        // leaves the model white. A zero duration takes the same path and avoids the division.
        const float fraction = damaged.AnimationDuration > 0.0f ? damaged.AnimationTime / damaged.AnimationDuration : 0.0f;
        Tint(visuals.Get(entity), FlashColor(fraction));
        if (!damaged.Started) {
            damaged.Started = true;
            if (Engine::Rigidbody* body = bodies.Get(entity).Value.Get())
                body->AddImpulse(Engine::Math::Forward(damaged.Direction) * damaged.Impulse);
        }
        // Done last, because damaged refers to the record being removed.
        if (damaged.AnimationTime < FloatEpsilon::Smallest)
            damages.Del(entity);
    }
}

void DeathSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _filter = &_world->GetFilter(Inc<EcsTransform, Dead, SceneObjectRef, RigidbodyRef> {}, Exc<> {});
    _gameSession = injector.Get<GameSession>();
    _clock.Inject(injector);
}

void DeathSystem::Run(Engine::Ecs::Systems&)
{
    auto& deaths = _world->GetPool<Dead>();
    auto& bodies = _world->GetPool<RigidbodyRef>();
    const float deltaTime = _clock.DeltaTime();
    // A step of 0.05 s keeps 0.8 of the velocity; steps of 0.25 s or longer stop the body
    // outright.
    const float damping = 1.0f - std::clamp(4.0f * deltaTime, 0.0f, 1.0f);
    for (Entity entity : _filter->Each()) {
        Dead& dead = deaths.Get(entity);
        if (!dead.Started) {
            dead.Started = true;
            Freeze(entity);
        }
        // A frozen body has nothing to damp: the engine clears a body's velocities when it
        // turns kinematic and takes no new ones while it is.
        Engine::Rigidbody* body = bodies.Get(entity).Value.Get();
        if (body && !body->IsKinematic()) {
            body->SetVelocity(body->Velocity() * damping);
            body->SetAngularVelocity(body->AngularVelocity() * damping);
        }
        // Duration must not be negative, as std::clamp needs its bounds in order. A Duration of 0
        // finishes in the first run.
        dead.Time = std::clamp(dead.Time + deltaTime, 0.0f, dead.Duration);
        if (dead.Time >= dead.Duration - FloatEpsilon::Smallest)
            Finish(entity);
    }
}

void DeathSystem::Freeze(Entity entity)
{
    Engine::Rigidbody* body = _world->GetPool<RigidbodyRef>().Get(entity).Value.Get();
    if (!body)
        return;
    body->SetKinematic(true);
    // The vector still holds the previous death's pointers, so it is emptied first.
    _colliders.clear();
    Engine::Collider::FindActive(body->Object(), _colliders);
    for (Engine::Collider* collider : _colliders)
        collider->SetColliderEnabled(false);
}

void DeathSystem::Finish(Entity entity)
{
    Engine::SceneObject* object = _world->GetPool<SceneObjectRef>().Get(entity).Value.Get();
    // The player keeps its entity and Dead record, so later runs come through here again and
    // merely repeat the hiding.
    if (_world->GetPool<Player>().Has(entity)) {
        if (object)
            object->SetActive(false);
        return;
    }
    if (object)
        object->GetScene().Destroy(*object);
    // This also ends the Dead record that Run holds by reference, which is why Finish is the last
    // step for an entity there.
    _world->DelEntity(entity);
}

// At 0.0625 the model is half fallen, with a pitch of -45 and a height of 0.05. At 0.125 it lies
// at -90 and 0.1, at 0.375 it is half sunk at -0.4, and from 0.5 on it rests at -0.9.
DeathVisualSystem::Pose DeathVisualSystem::PoseAt(float fraction)
{
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    const float fall = std::clamp(8.0f * t, 0.0f, 1.0f);
    const float sink = std::clamp(4.0f * t - 1.0f, 0.0f, 1.0f);
    return {-90.0f * fall, 0.1f * fall - sink};
}

void DeathVisualSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _filter = &_world->GetFilter(Inc<EcsTransform, Dead, Visual> {}, Exc<> {});
    // Taken from PoseAt itself so that the exact comparison in Run holds: once the fall is clamped
    // to 1, the same product comes out.
    _lyingPitchDegrees = PoseAt(1.0f).PitchDegrees;
    _lying = Engine::Math::Euler(_lyingPitchDegrees, 0.0f, 0.0f);
}

void DeathVisualSystem::Run(Engine::Ecs::Systems&)
{
    auto& deaths = _world->GetPool<Dead>();
    auto& visuals = _world->GetPool<Visual>();
    for (Entity entity : _filter->Each()) {
        const Dead& dead = deaths.Get(entity);
        Engine::SceneObject* root = visuals.Get(entity).Root.Get();
        if (!root)
            continue;
        // A death without a duration counts as complete and goes straight to the final pose.
        const Pose pose = PoseAt(dead.Duration > 0.0f ? dead.Time / dead.Duration : 1.0f);
        // Seven eighths of a death lie flat: that rotation is made once.
        const bool lying = pose.PitchDegrees == _lyingPitchDegrees;
        root->GetTransform().SetLocalRotation(lying ? _lying : Engine::Math::Euler(pose.PitchDegrees, 0.0f, 0.0f));
        root->GetTransform().SetLocalPosition({0.0f, pose.Height, 0.0f});
    }
}

} // namespace Zelvorin::Vostremar
