/*
 * Sets up the player entity in two stages. Authoring looks up scene objects and the character's
 * renderers once and keeps them in members; injection later turns those members into components on
 * the new entity. OnAuthoring therefore has to run before OnInjected, which reads the visual root,
 * renderers, material and body it found.
 */
#include "game/player/PlayerProvider.h"

#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/TransformEx.h"
#include "game/core/EnemyComponents.h"
#include "game/core/ExperienceManager.h"
#include "game/core/GameData.h"
#include "game/core/GameUpgrades.h"
#include "game/core/UpgradeLevels.h"

#include <memory>

namespace Zelvorin::Vostremar {


void PlayerProvider::OnAuthoring()
{
    EntityProvider::OnAuthoring();
    _gameData = GetScene().FindFirst<GameData>();
    _experienceManager = GetScene().FindFirst<ExperienceManager>();
    _rigidbody = Object().GetComponent<Engine::Rigidbody>();
    // Emptied first so that a repeated authoring pass does not list renderers twice, and a
    // character without a child ends with no renderers and no material.
    _renderers.clear();
    _defaultMaterial = {};
    Engine::SceneObject* root = Object().Child(0);
    _playerVisualRoot = root ? root->Handle() : Engine::ObjectHandle {};
    if (!root)
        return;
    std::vector<Engine::MeshRenderer*> found;
    root->GetComponentsInChildren(found, true);
    for (Engine::MeshRenderer* renderer : found)
        _renderers.push_back({renderer->Object().Handle(), renderer});
    // The first renderer found supplies the default material for the whole model.
    if (!found.empty())
        _defaultMaterial = found.front()->SharedMaterial;
}

void PlayerProvider::OnInjected(Engine::Ecs::Entity entity)
{
    auto& world = EcsWorlds::Game();
    TransformEx::AddSceneObject(entity, Object());
    TransformEx::AddTransform(entity, GetTransform());
    if (_rigidbody)
        TransformEx::AddRigidbody(entity, *_rigidbody);
    world.GetPool<Player>().Replace(entity, {_playerVisualRoot});
    world.GetPool<PlayerInput>().Replace(entity, {});

    // Each health upgrade level adds 25 to a base of 100, so level 3 starts with 175, both as
    // current and as maximum health.
    const auto health = 25.0f * static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::HealthUpgrade)) + 100.0f;
    world.GetPool<Health>().Replace(entity, {health, health});
    world.GetPool<Experience>().Replace(entity, {0, 0.0f, static_cast<float>(ExperienceManager::GetRequiredExperience(0))});
    world.GetPool<Shadow>().Replace(entity, {1.5f});
    world.GetPool<Money>().Replace(entity, {0});
    world.GetPool<Magnet>().Replace(entity, {false, 2.0f, 0.0f});
    world.GetPool<Visual>().Replace(entity, {_playerVisualRoot, {_renderers}, _defaultMaterial, {}});
    // Without a profile the level counts as 0. Each level adds 0.25 to a base of 4, so level 2
    // gives 4.5.
    const int speedLevel = _gameData ? _gameData->SpeedUpgrade : 0;
    world.GetPool<Speed>().Replace(entity, {0.0f, 0.25f * static_cast<float>(speedLevel) + 4.0f, 720.0f});
}

} // namespace Zelvorin::Vostremar
