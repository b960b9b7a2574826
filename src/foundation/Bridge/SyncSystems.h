#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin {

// Pulls scene poses into EcsTransform: entities mirrored through their transform get world
// position, world rotation and local scale; entities mirrored through their body get its
// position and rotation. Runs at pre-init and on every run.
class SyncFromSceneTransformSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void PreInit(Engine::Ecs::Systems& systems) override { Run(systems); }
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _transforms = nullptr;
    Engine::Ecs::Filter* _bodies = nullptr;
};

// Pushes EcsTransform back to the scene along the same two paths (bodies are placed directly).
class SyncToSceneTransformSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void PreInit(Engine::Ecs::Systems& systems) override { Run(systems); }
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _transforms = nullptr;
    Engine::Ecs::Filter* _bodies = nullptr;
};

} // namespace Zelvorin
