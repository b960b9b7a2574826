#pragma once

#include "engine/ecs/Entity.h"
#include "engine/routines/Routine.h"
#include "foundation/Bridge/MonoProvider.h"

namespace Engine {
class Collider;
}

namespace Zelvorin::Vostremar {

class PlayerCameraController;
class PlayerCharacteristicsUI;
class PlayerInputManager;
class PlayerProvider;
class ShooterProvider;

// Marks the light the character carries; only found and referenced.
class PlayerLight final : public Engine::Component {};

// The hub the systems and screens use to reach the character's parts, on the character's own
// object: the run's first-frame full heal, the instant death of an abandoned run and the
// revival after a one-more-attempt. Registered for injection while it lives.
class PlayerController final : public AuthoredComponent {
public:
    Vostremar::PlayerInputManager* PlayerInputManager = nullptr;
    Vostremar::PlayerCameraController* PlayerCameraController = nullptr;
    Vostremar::PlayerCharacteristicsUI* playerCharacteristicsUI = nullptr; // set by the HUD's authoring
    Vostremar::PlayerProvider* PlayerProvider = nullptr;
    Vostremar::ShooterProvider* ShooterProvider = nullptr;
    Vostremar::PlayerLight* PlayerLight = nullptr;
    Engine::Collider* PlayerCollider = nullptr; // authored: the character's footprint

    // Authoring: the first of each part in the scene (PlayerCollider stays as authored).
    void OnAuthoring() override;

    // Kills the character at once and ends the run without the one-more-attempt offer (the
    // offer counts as used; the lose screen shows without delay).
    void InstantDeath();
    // Revives the character after a one-more-attempt: full health, upright, footprint back on,
    // and two blasts around it (a wide push and a lethal core).
    void Restart();

    // The player entity, when it is alive.
    [[nodiscard]] bool PlayerEntity(Engine::Ecs::Entity& entity) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine HealOnFirstFrame();
};

} // namespace Zelvorin::Vostremar
