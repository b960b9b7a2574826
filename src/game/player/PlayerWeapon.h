#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/ObjectHandle.h"
#include "foundation/Bridge/MonoProvider.h"

namespace Zelvorin::Vostremar {

class BaseWeapon;
class GameData;
class GameWeapons;
class PlayerProvider;

// The weapon mount on the character: a copy of the mounted weapon's model lives under this
// object, and the player's Shooter points at that copy's entity. Registered for injection.
class PlayerWeapon final : public AuthoredComponent {
public:
    BaseWeapon* Current = nullptr; // the mounted weapon, or null before the first mount
    Vostremar::PlayerProvider* PlayerProvider = nullptr;

    // Authoring: the scene's player provider.
    void OnAuthoring() override;

    // Levels `weapon` up by one (bounded) and mounts it unless it is mounted already. Weapon
    // crates ask for it with a SelectWeaponRequest, carried out in this object's frame step.
    void Select(BaseWeapon& weapon);
    // Gives the mounted copy its full size at the end of the frame.
    Engine::Routine SetupSize(Engine::ObjectHandle copy);

    // The mounted copy of the weapon's model (null before the first mount).
    [[nodiscard]] Engine::ObjectHandle CurrentWeaponVisual() const { return _currentWeaponVisual; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::ObjectHandle _currentWeaponVisual;
};

// Mounts the start weapon one frame after the run begins: the weapon chosen in the menu, or
// the SMG when none was chosen.
class PlayerWeaponInitializer final : public AuthoredComponent {
public:
    // Authoring: the scene's profile, weapon catalogue and weapon mount.
    void OnAuthoring() override;

protected:
    void Start() override;

private:
    Engine::Routine MountStartWeapon();

    Vostremar::GameData* _gameData = nullptr;
    Vostremar::GameWeapons* _gameWeapons = nullptr;
    Vostremar::PlayerWeapon* _playerWeapon = nullptr;
};

} // namespace Zelvorin::Vostremar
