// A transform or body that went away while its entity lived is an authoring or game-logic
// fault. The pass skips that entity and reports it once, rather than ending the frame's work:
// the frame loop never sees an exception.
#include "foundation/Bridge/SyncSystems.h"

#include "engine/log/Log.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/BridgeComponents.h"

#include <cassert>

namespace Zelvorin {

using namespace Engine::Ecs;

namespace {

void InjectFilters(const Injector& injector, World*& world, Filter*& transforms, Filter*& bodies)
{
    world = &injector.GetWorld();
    transforms = &world->GetFilter(Inc<EcsTransform, TransformRef> {}, Exc<IgnoreTransformSync> {});
    bodies = &world->GetFilter(Inc<EcsTransform, RigidbodyRef, IgnoreTransformSync> {}, Exc<IgnoreRigidbodySync> {});
}

void ReportMissing(const char* what)
{
    Engine::Log::ErrorOnce("bridge.missing-mirror", "An entity is mirrored through a {} that no longer exists", what);
}

// The world the bodies live in, or nullptr without a physics scene (then each component keeps
// its own pose).
Engine::PhysicsWorld* BodyWorld()
{
    Engine::PhysicsScene* scene = Engine::PhysicsScene::Active();
    return scene ? &scene->World() : nullptr;
}

// The body of a live reference, or nullptr (reported) when its object is gone.
Engine::Rigidbody* LiveBody(const RigidbodyRef& ref)
{
    if (ref.Value.IsAlive()) {
        assert((ref.Body.IsNull() || ref.Body == ref.Value.Pointer->Id()) && "a bound body keeps its id");
        return ref.Value.Pointer;
    }
    ReportMissing("physics body");
    return nullptr;
}

// Both passes reach a body's pose through the world by its bound id, as Rigidbody::ReadPose and
// Place would, without reading the component itself.
void PullBodies(World& world, Filter& bodies)
{
    auto& poses = world.GetPool<EcsTransform>();
    auto& refs = world.GetPool<RigidbodyRef>();
    const Engine::PhysicsWorld* physics = BodyWorld();
    for (Entity entity : bodies.Each()) {
        const RigidbodyRef& ref = refs.Get(entity);
        const Engine::Rigidbody* body = LiveBody(ref);
        if (!body)
            continue;
        EcsTransform& pose = poses.Get(entity);
        if (physics && !ref.Body.IsNull())
            physics->GetPose(ref.Body, pose.Position, pose.Rotation);
        else
            body->ReadPose(pose.Position, pose.Rotation);
    }
}

void PushBodies(World& world, Filter& bodies)
{
    auto& poses = world.GetPool<EcsTransform>();
    auto& refs = world.GetPool<RigidbodyRef>();
    Engine::PhysicsWorld* physics = BodyWorld();
    for (Entity entity : bodies.Each()) {
        const RigidbodyRef& ref = refs.Get(entity);
        Engine::Rigidbody* body = LiveBody(ref);
        if (!body)
            continue;
        const EcsTransform& pose = poses.Get(entity);
        if (physics && !ref.Body.IsNull())
            physics->SetPose(ref.Body, pose.Position, pose.Rotation);
        else
            body->Place(pose.Position, pose.Rotation);
    }
}

} // namespace

void SyncFromSceneTransformSystem::Inject(const Injector& injector)
{
    InjectFilters(injector, _world, _transforms, _bodies);
}

void SyncFromSceneTransformSystem::Run(Systems&)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& refs = _world->GetPool<TransformRef>();
    for (Entity entity : _transforms->Each()) {
        Engine::SceneObject* object = refs.Get(entity).Value.Get();
        if (!object) {
            ReportMissing("transform");
            continue;
        }
        const Engine::Transform& transform = object->GetTransform();
        EcsTransform& pose = poses.Get(entity);
        pose.Position = transform.Position();
        pose.Rotation = transform.Rotation();
        pose.Scale = transform.LocalScale();
    }
    PullBodies(*_world, *_bodies);
}

void SyncToSceneTransformSystem::Inject(const Injector& injector)
{
    InjectFilters(injector, _world, _transforms, _bodies);
}

void SyncToSceneTransformSystem::Run(Systems&)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& refs = _world->GetPool<TransformRef>();
    for (Entity entity : _transforms->Each()) {
        Engine::SceneObject* object = refs.Get(entity).Value.Get();
        if (!object) {
            ReportMissing("transform");
            continue;
        }
        Engine::Transform& transform = object->GetTransform();
        const EcsTransform& pose = poses.Get(entity);
        transform.SetPositionAndRotation(pose.Position, pose.Rotation);
        transform.SetLocalScale(pose.Scale);
    }
    PushBodies(*_world, *_bodies);
}

} // namespace Zelvorin
