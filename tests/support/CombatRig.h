#pragma once

// A headless run for the player's and the weapons' systems: the run rig with real physics,
// drawing, the camera shake, the layers and the upgrade registry from content, and a system list
// of the test's choice run after each frame. Targets are enemy bodies on the enemy layer.

#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Rigidbody.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Bridge/MonoProvider.h"
#include "game/core/CameraShaker.h"
#include "game/core/EnemyComponents.h"
#include "game/core/Layers.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/RequestComponents.h"
#include "game/core/GameUpgrades.h"
#include "support/RunRig.h"
#include "support/ShippedContent.h"

namespace VostremarTest {

using Engine::Ecs::Entity;
namespace Vz = Zelvorin::Vostremar;

// What the combat rig's runtime draws and reads through; a base of its own, so that it is made
// before the runtime and outlives it.
struct CombatServices {
    Engine::HeadlessRenderer Renderer;
    Engine::Graphics Graphics {Renderer};
    Engine::InputState Input;
};

struct CombatRig : CombatServices, RunRig {
    Vz::GameUpgrades* Upgrades = nullptr;
    Vz::CameraShaker* Shaker = nullptr;
    Vz::Layers* LayerMasks = nullptr;

    CombatRig()
    {
        Runtime.SetService(&Graphics);
        Runtime.SetService(&Input);
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& managers = scene.CreateObject("CombatManagers");
        Shaker = &managers.AddComponent<Vz::CameraShaker>();
        scene.CreateObject("Camera", &managers);
        Zelvorin::Authoring::SetUp(managers);
        managers.AddComponent<Vz::ParticlesSystems>();
        LayerMasks = &managers.AddComponent<Vz::Layers>();
        LayerMasks->Apply(ShippedContent().Layers);
        Engine::SceneObject& upgrades = Vz::CreateGameUpgrades(scene, ShippedContent().Upgrades);
        Upgrades = upgrades.GetComponent<Vz::GameUpgrades>();
        scene.BirthPending();
        Runtime.Frame(FrameSeconds); // starts the managers (the upgrades load their levels)
    }

    void SetTimeScale(float scale) { Runtime.GetTime().SetTimeScale(scale); }
    void AddTimeSpeed(float value)
    {
        const Entity entity = World().NewEntity();
        World().GetPool<Vz::TimeSpeed>().Replace(entity, {value, 100.0f});
    }

    // An enemy on the ground at `position` with a circle footprint on the enemy layer.
    Entity AddTarget(const glm::vec3& position, float health = 1000.0f, float radius = 0.5f, bool withHealth = true)
    {
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& object = scene.CreateObject("Target");
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<Engine::Rigidbody>();
        body.LinearDamping = 3.0f;
        auto& collider = object.AddComponent<Engine::Collider>();
        collider.Radius = radius;
        collider.Layer = ShippedContent().Layers.Enemy;
        auto& inject = object.AddComponent<Zelvorin::InjectEntity>();
        scene.Birth(object);
        Entity entity = Engine::Ecs::NullEntity;
        (void)World().Unpack(inject.Entity, entity);
        World().GetPool<Vz::Enemy>().Replace(entity, {});
        if (withHealth)
            World().GetPool<Vz::Health>().Replace(entity, {health, health});
        World().GetPool<Zelvorin::RigidbodyRef>().Replace(entity, {{object.Handle(), &body}});
        return entity;
    }
    [[nodiscard]] float HealthOf(Entity entity) const { return World().GetPool<Vz::Health>().Get(entity).Current; }
    [[nodiscard]] Engine::Rigidbody* BodyOf(Entity entity) const
    {
        return World().GetPool<Zelvorin::RigidbodyRef>().Get(entity).Value.Get();
    }
};

} // namespace VostremarTest
