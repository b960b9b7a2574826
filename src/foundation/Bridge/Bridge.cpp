/*
 * Ties scene objects to entities of the game world. InjectEntity creates the entity in Awake and
 * announces it in Start; providers subscribe in their own Awake and add their components when
 * told. Authoring::SetUp has to run before that, because it fills the Value through which a
 * provider subscribes.
 */
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EntityProvider.h"
#include "foundation/Bridge/TransformEx.h"

#include "engine/scene/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

namespace Zelvorin {

using Engine::Ecs::Entity;

Entity TransformEx::AddSceneObject(Entity entity, Engine::SceneObject& object)
{
    EcsWorlds::Game().GetPool<SceneObjectRef>().Replace(entity, {object.Handle()});
    return entity;
}

Entity TransformEx::AddTransform(Entity entity, Engine::Transform& transform)
{
    auto& world = EcsWorlds::Game();
    // Copies the current pose at once, so the entity has a valid one before any sync pass runs.
    world.GetPool<EcsTransform>().Replace(entity, {transform.Position(), transform.Rotation(), transform.LocalScale()});
    world.GetPool<TransformRef>().Replace(entity, {transform.Object().Handle()});
    return entity;
}

Entity TransformEx::AddRigidbody(Entity entity, Engine::Rigidbody& body)
{
    auto& world = EcsWorlds::Game();
    world.GetPool<RigidbodyRef>().Replace(entity, {{body.Object().Handle(), &body}, body.Id()});
    // The tag moves the entity from the transform filter to the body filter of the sync systems,
    // so its pose is mirrored along one path only.
    world.GetPool<IgnoreTransformSync>().Replace(entity, {});
    return entity;
}

void InjectEntity::Subscribe(Listener listener) { _listeners.push_back(listener); }

void InjectEntity::Unsubscribe(Listener listener)
{
    _listeners.EraseIf([listener](const Listener& entry) { return entry == listener; });
}

void InjectEntity::Awake()
{
    auto& world = EcsWorlds::Game();
    const Engine::Ecs::Entity entity = world.NewEntity();
    this->Entity = world.Pack(entity);
    TransformEx::AddSceneObject(entity, Object());
    TransformEx::AddTransform(entity, GetTransform());
}

void InjectEntity::Start()
{
    if (_listeners.empty())
        return;
    Engine::Ecs::Entity entity = Engine::Ecs::NullEntity;
    // The entity may have been destroyed since Awake; then no listener is told.
    if (!EcsWorlds::Game().Unpack(this->Entity, entity))
        return;
    // A listener may unsubscribe others while being told; walk a copy.
    const auto listeners = _listeners;
    for (const Listener& entry : listeners)
        entry.Call(entry.Context, this->Entity);
}

void EntityProvider::Awake()
{
    assert(Value && "a provider's InjectEntity was not set up at authoring time");
    if (!Value)
        return;
    Value->Subscribe({&EntityProvider::Announce, this});
}

void EntityProvider::Announce(void* provider, Engine::Ecs::PackedEntity packed)
{
    // Unpacked again for each provider, as an earlier listener may have destroyed the entity.
    Engine::Ecs::Entity entity = Engine::Ecs::NullEntity;
    if (EcsWorlds::Game().Unpack(packed, entity))
        static_cast<EntityProvider*>(provider)->OnInjected(entity);
}

void EntityProvider::OnDestroy()
{
    // Must be the same function and context pair as in Awake, since subscriptions are matched by
    // equality.
    if (Value)
        Value->Unsubscribe({&EntityProvider::Announce, this});
}

void Authoring::SetUp(Engine::SceneObject& root)
{
    for (const auto& component : root.Components())
        if (auto* authored = dynamic_cast<AuthoredComponent*>(component))
            authored->OnAuthoring();
    // Depth first, with a parent's components set up before those of its children.
    for (Engine::SceneObject* child : root.Children())
        SetUp(*child);
}

} // namespace Zelvorin
