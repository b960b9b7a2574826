#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Ref.h"
#include "foundation/Bridge/EntityProvider.h"
#include "game/core/PlayerComponents.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class Rigidbody;
} // namespace Engine

namespace Zelvorin::Vostremar {

class ExperienceManager;
class GameData;
class GameUpgrades;

// Builds the player entity when the character's object starts: its body, its visible model
// and the starting characteristics (health from the health upgrade, speed from the stored
// permanent speed level).
class PlayerProvider final : public EntityProvider {
public:
    // Authored: the run's upgrade registry.
    void SetGameUpgrades(GameUpgrades* upgrades) { _gameUpgrades = upgrades; }

    // Authoring: the profile and experience curve of the scene, the body of this object, the
    // first child as the visual root and every renderer below it (inactive ones included).
    void OnAuthoring() override;

    [[nodiscard]] Engine::ObjectHandle PlayerVisualRoot() const { return _playerVisualRoot; }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::MeshRenderer>>& Renderers() const { return _renderers; }

protected:
    void OnInjected(Engine::Ecs::Entity entity) override;

private:
    GameData* _gameData = nullptr;
    ExperienceManager* _experienceManager = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::ObjectHandle _playerVisualRoot;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;
    Engine::MaterialHandle _defaultMaterial;
};

// Puts its authored Shield record on the player entity.
class ShieldProvider final : public ComponentProvider<Shield> {};

} // namespace Zelvorin::Vostremar
