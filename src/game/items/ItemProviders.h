#pragma once

#include "foundation/Bridge/EntityProvider.h"

namespace Zelvorin::Vostremar {

// The item binders: each puts one item-related component on its object's entity when the
// entity is announced.

// Collectable: a collector picks the object's entity up when in reach.
class CollectableProvider final : public EntityProvider {
protected:
    void OnInjected(Engine::Ecs::Entity entity) override;
};

// Collector { Distance }: the reach within which the entity picks items up.
class CollectorProvider final : public EntityProvider {
public:
    explicit CollectorProvider(float distance = 0.0f) : _distance(distance) {}
    [[nodiscard]] float Distance() const { return _distance; }

protected:
    void OnInjected(Engine::Ecs::Entity entity) override;

private:
    float _distance; // authored
};

// Heal { Value }: health restored when the entity is collected.
class HealProvider final : public EntityProvider {
public:
    explicit HealProvider(float value = 0.0f) : _value(value) {}
    [[nodiscard]] float Value() const { return _value; }

protected:
    void OnInjected(Engine::Ecs::Entity entity) override;

private:
    float _value; // authored
};

// Rotatable { Speed }: spins the entity about the world up axis.
class RotatableBehaviour final : public EntityProvider {
public:
    explicit RotatableBehaviour(float speedDegreesPerSecond = 180.0f) : _speed(speedDegreesPerSecond) {}
    [[nodiscard]] float Speed() const { return _speed; }

protected:
    void OnInjected(Engine::Ecs::Entity entity) override;

private:
    float _speed; // degrees per second
};

} // namespace Zelvorin::Vostremar
