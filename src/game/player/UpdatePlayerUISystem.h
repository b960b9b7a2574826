#pragma once

#include "engine/ecs/Systems.h"
#include "game/player/HudReadouts.h"

namespace Zelvorin::Vostremar {

class GameSession;
class GameUpgrades;
class PlayerCharacteristicsUI;
class PlayerController;
class PlayerLevelUpInfo;
struct Experience;
struct Health;

// Writes the HUD every late frame from the player entity, the run record and the upgrades:
// health bar (its width following the maximum) and figure, experience bar, level, run clock,
// money, kills, the weapon in hand and one gauge per upgrade taken in this run; hands every
// HudMessage request to the message line. Late list, after the camera.
class UpdatePlayerUISystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // The HUD of a player with these values (what Run writes for each player entity).
    static void WriteHealth(PlayerCharacteristicsUI& ui, const Health& health);
    static void WriteExperience(PlayerCharacteristicsUI& ui, const Experience& experience);
    static void WriteUpgrades(PlayerCharacteristicsUI& ui, const GameUpgrades& upgrades);

private:
    // The HUD the controller reaches or, without a controller, the first HUD of the scene.
    [[nodiscard]] PlayerCharacteristicsUI* FindUI();
    void PassMessages(PlayerLevelUpInfo* line);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    Engine::Ecs::Filter* _messages = nullptr;
    GameSession* _gameSession = nullptr;
    PlayerController* _playerController = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    PlayerCharacteristicsUI* _sceneUI = nullptr;
    HudReadouts _readouts;
};

} // namespace Zelvorin::Vostremar
