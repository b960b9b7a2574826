#pragma once

#include "engine/ecs/Systems.h"

#include <glm/glm.hpp>

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

class ControlBindings;
class GameData;
class Layers;
class PlayerController;
struct PlayerInput;

// Fills PlayerInput from the sticks, or from keyboard and mouse on a desktop (the aim is the
// cursor's point on the fire area), through the player's bindings of movement and fire; a
// dying player's input runs down instead. With the
// profile's aim assist on, the aim then snaps to the nearest enemy close to it; the aim assist
// control switches it on and off.
class PlayerInputSystem final : public Engine::Ecs::ISystem {
public:
    // The aim must be pushed past a third of its range (squared length above this) to fire.
    static constexpr float FireThresholdSquared = 0.10890001f;
    // The aim vector of a cursor at `offset` from the character (full length from 10 units on);
    // false when the cursor is on the character.
    [[nodiscard]] static bool AimFromCursor(const glm::vec3& offset, glm::vec2& direction);

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    void RunDown(PlayerInput& input, float unscaledDeltaTime) const;
    void ReadDesktop(PlayerInput& input) const;
    void ReadGamepad(PlayerInput& input) const;
    void AssistAim(PlayerInput& input) const;
    void ToggleAimAssist();
    [[nodiscard]] const ControlBindings& Bindings() const;

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _inputs = nullptr;
    Engine::Ecs::Filter* _enemies = nullptr;
    PlayerController* _playerController = nullptr;
    Layers* _layers = nullptr;
    GameData* _gameData = nullptr;
};

// Moves and turns the player entity from its input on player-paced time.
class PlayerControlSystem final : public Engine::Ecs::ISystem {
public:
    // The ground velocity direction of a movement stick: four times the stick, shortened to
    // length 1 (a quarter push or more gives full speed).
    [[nodiscard]] static glm::vec3 MovementVector(glm::vec2 movement);

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    Engine::Ecs::Filter* _timeSpeeds = nullptr;
    const Engine::Time* _time = nullptr;
};

// Eases the camera rig's pivot towards the character plus a look-ahead along the aim, on real
// time (late list). The profile's camera lead scales the look-ahead (all of it by default).
class PlayerCameraSystem final : public Engine::Ecs::ISystem {
public:
    // The look-ahead: five units along the aim at full aim, proportionally less otherwise.
    [[nodiscard]] static glm::vec3 LookAhead(glm::vec2 direction);

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    PlayerController* _playerController = nullptr;
    GameData* _gameData = nullptr;
};

} // namespace Zelvorin::Vostremar
