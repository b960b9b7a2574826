#pragma once

#include "engine/ecs/World.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Bridge/MonoProvider.h"

namespace Zelvorin {

// Fills the entity of its scene object with components when the object starts. Value is the
// InjectEntity of the same object.
class EntityProvider : public MonoProvider<InjectEntity> {
public:
    // The entity of the object (the null handle before the object's creation step).
    [[nodiscard]] Engine::Ecs::PackedEntity Entity() const { return Value ? Value->Entity : Engine::Ecs::PackedEntity {}; }

protected:
    // Called once with the object's entity, in subscription order among the object's providers.
    virtual void OnInjected(Engine::Ecs::Entity entity) = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    static void Announce(void* provider, Engine::Ecs::PackedEntity packed);
};

// Replaces component T on the entity with the authored Data (a tag such as Zombie takes no room
// in the provider).
template <class T>
class ComponentProvider : public EntityProvider {
public:
    [[no_unique_address]] T Data {};

protected:
    void OnInjected(Engine::Ecs::Entity entity) override { EcsWorlds::Game().GetPool<T>().Replace(entity, Data); }
};

} // namespace Zelvorin
