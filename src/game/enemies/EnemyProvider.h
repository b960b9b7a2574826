#pragma once

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Template.h"
#include "foundation/Bridge/EntityProvider.h"
#include "game/core/EnemyComponents.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Zelvorin::Vostremar {

// The authored numbers of one enemy; the defaults are what a template that authors nothing gets.
struct EnemySettings {
    float Health = 100.0f;
    float MovementSpeed = 3.5f;    // world units per second
    float RotateSpeed = 360.0f;    // degrees per second
    float AttackCooldown = 0.85f;  // seconds from one strike to the next
    glm::vec2 AttackDamageRange {5.0f, 13.0f};
    float AttackDistance = 1.25f;  // compared with the squared distance to the player
    float AttackImpulse = 6.0f;    // zombies only
    float AttackAngle = 120.0f;    // degrees
    int Experience = 10;           // gems dropped at death
    float ShadowsSize = 1.5f;
};

// What every enemy of one template shares: the model variants (at least one; each model has at
// least one child, the root the death animation moves) and the numbers. One copy per template,
// so a live enemy keeps a pointer to it and not the numbers themselves.
struct EnemyAuthoring {
    std::vector<Engine::Template> Variants;
    EnemySettings Settings;
};

// Fills an enemy's entity when its object starts: picks one of the model variants at random
// and places it under the visual mount, binds the pose to the body, and adds the speed,
// health, shadow, attack data and visual records.
class EnemyProvider final : public EntityProvider {
public:
    // Authoring: the mount the model goes under, and the template's variants and numbers.
    void Author(Engine::ObjectHandle visual, std::shared_ptr<const EnemyAuthoring> authoring);

    // The authored numbers; the defaults before anything is authored.
    [[nodiscard]] const EnemySettings& Settings() const;
    // The model instance made at injection (null before).
    [[nodiscard]] Engine::ObjectHandle Model() const { return _model; }
    // One of the variants, drawn uniformly.
    [[nodiscard]] const Engine::Template& GetRandomCharacter() const;

protected:
    void OnInjected(Engine::Ecs::Entity entity) override;

private:
    void PlaceModel();
    [[nodiscard]] Visual MakeVisual() const;

    Engine::ObjectHandle _visual;
    std::shared_ptr<const EnemyAuthoring> _authoring;
    Engine::ObjectHandle _model;
};

// The kind providers: each replaces its kind record with the authored Data.
class ZombieProvider final : public ComponentProvider<Zombie> {};
class SpiderProvider final : public ComponentProvider<Spider> {};
class SnorkProvider final : public ComponentProvider<Snork> {};

} // namespace Zelvorin::Vostremar
